/*
 * Posts the sealed request to TargetURL through the channel's THTTPSend client and returns its
 * status, content type, body and gate; a Synapse error becomes EROTransportError.
 */
#include "platform/remobjects/TROSynapseHTTPChannel.h"

#include "platform/remobjects/EROException.h"

TROTransportResponse TROSynapseHTTPChannel::IntDispatch(const TBytes& ARequest, const std::string& AContentType)
{
  FHTTP.Document() = ARequest;
  FHTTP.SetMimeType(AContentType);
  try {
    FHTTP.HTTPMethod("POST", TargetURL());
  } catch (const ESynapseError& E) {
    FHTTP.Document().clear();
    throw EROTransportError(E.what());
  }
  return {FHTTP.ResultCode(), FHTTP.ResponseHeader("Content-Type"), std::move(FHTTP.Document()), FHTTP.PeerTextGate()};
}
