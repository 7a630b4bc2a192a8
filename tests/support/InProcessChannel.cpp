/*
 * Records each request and its content type, then answers it by calling the stored handler instead
 * of sending it anywhere.
 */
#include "tests/support/InProcessChannel.h"

#include <utility>

TInProcessChannel::TInProcessChannel(THandler AHandler) : FHandler(std::move(AHandler))
{
  SetTargetURL("inproc://appserver.test/bin");
}

TROTransportResponse TInProcessChannel::IntDispatch(const TBytes& ARequest, const std::string& AContentType)
{
  FRequests.push_back(ARequest);
  FContentTypes.push_back(AContentType);
  return FHandler(ARequest);
}
