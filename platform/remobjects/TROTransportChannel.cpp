/*
 * Carries out the steps every transport shares. The message's bytes are sealed, sent by
 * IntDispatch, checked for size, opened, checked to be a message, read, and then judged by kind
 * and status. Errors name the server by ServerName, and texts from the answer pass the response's
 * gate.
 */
#include "platform/remobjects/TROTransportChannel.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TROEnvelope.h"

namespace {

// The start of a body that is no message, as one line: a server that could not open the envelope
// says why in plain text.
std::string Reason(const TBytes& ABody, const TPeerTextGate& AGate)
{
  if (ABody.empty())
    return "empty body";
  return AGate.Line(std::string_view(reinterpret_cast<const char*>(ABody.data()), ABody.size()));
}

} // namespace

void TROTransportChannel::Dispatch(IROMessage& AMessage)
{
  // Cleared first, so that an answer that fails before Load sets it keeps no origin of an earlier
  // one.
  FAttributes.AnswerOrigin.clear();
  // Seal throws before IntDispatch when a key is missing, so nothing is sent then.
  Load(AMessage, IntDispatch(Seal(AMessage.WriteToBytes()), FAttributes.ContentType));
}

std::string TROTransportChannel::ServerName() const
{
  std::string_view lURL = FTargetURL;
  const auto lScheme = lURL.find("://");
  if (lScheme != std::string_view::npos)
    lURL.remove_prefix(lScheme + 3);
  lURL = lURL.substr(0, lURL.find_first_of("/?#"));
  const auto lUserInfo = lURL.rfind('@');
  if (lUserInfo != std::string_view::npos)
    lURL.remove_prefix(lUserInfo + 1);
  return lURL.empty() ? std::string("(no target URL)") : std::string(lURL);
}

TBytes TROTransportChannel::Seal(TBytes AMessage) const
{
  if (FEncryption.EncryptionMethod == TROEncryptionMethod::tetNone)
    return AMessage;
  // Checked before anything is sent: without a receive key no answer could be opened.
  if (FEncryption.EncryptionSendKey.empty() || FEncryption.EncryptionRecvKey.empty())
    throw EROEncryptionError(std::string("Rijndael encryption is switched on, but the channel has no ") +
                             (FEncryption.EncryptionSendKey.empty() ? "send" : "receive") + " key");
  return TROEnvelope::Seal(AMessage, FEncryption.EncryptionSendKey);
}

TBytes TROTransportChannel::Open(TROTransportResponse& AResponse, const IROMessage& AMessage) const
{
  if (FEncryption.EncryptionMethod == TROEncryptionMethod::tetNone)
    return std::move(AResponse.Body);
  // Tested before the envelope: an unencrypted message under encryption is refused rather than
  // read.
  if (AMessage.IsMessage(AResponse.Body))
    throw EROEncryptionError("Server " + ServerName() + " answered HTTP " + std::to_string(AResponse.StatusCode) +
                             " with an unencrypted RemObjects message, though the channel encrypts with Rijndael");
  if (!TROEnvelope::IsEnvelope(AResponse.Body))
    NoMessage(AResponse, AResponse.Body);
  // No value means the envelope did not open under the receive key.
  std::optional<TBytes> lMessage = TROEnvelope::Open(AResponse.Body, FEncryption.EncryptionRecvKey);
  if (!lMessage)
    throw EROEncryptionError("The answer of " + ServerName() + " (HTTP " + std::to_string(AResponse.StatusCode) +
                             ") could not be decrypted: a wrong day key or a damaged answer");
  return std::move(*lMessage);
}

void TROTransportChannel::Load(IROMessage& AMessage, TROTransportResponse AResponse)
{
  // Checked before opening, so an oversized body is neither decrypted nor parsed; the limit is
  // cMaxAnswerSize, 65 MiB.
  if (AResponse.Body.size() > cMaxAnswerSize)
    throw EROTransportError("Server " + ServerName() + " answered HTTP " + std::to_string(AResponse.StatusCode) +
                                " with " + std::to_string(AResponse.Body.size()) +
                                " bytes, more than any RemObjects message takes",
                            AResponse.StatusCode);
  TBytes lMessage = Open(AResponse, AMessage);
  if (!AMessage.IsMessage(lMessage))
    NoMessage(AResponse, lMessage);
  const std::string lWhere = ServerName() + ", HTTP " + std::to_string(AResponse.StatusCode);
  // The values are read after Dispatch returns: their errors name the answer as the header's do.
  FAttributes.AnswerOrigin = lWhere;
  try {
    // A server exception keeps its class name and message and gains a text naming the server, with
    // both passed through the gate.
    AMessage.ReadFromBytes(std::move(lMessage));
  } catch (const EROServerException& E) {
    // The message knows no credentials; the server's texts pass this answer's gate.
    throw EROServerException(E.ServerClassName(), E.ServerMessage(),
                             "Server " + ServerName() + " reported " + AResponse.Gate.Line(E.ServerClassName()) + ": " +
                                 AResponse.Gate.Text(E.ServerMessage()));
  } catch (const EROInvalidMessage& E) {
    throw EROInvalidMessage(std::string(E.what()) + " (answer of " + lWhere + ")");
  }
  // The kind is known only after the read; an exception message has already thrown above.
  if (AMessage.MessageKind() != TROMessageKind::mkResponse)
    throw EROInvalidMessage("Malformed RemObjects message: a request where a response belongs (answer of " + lWhere +
                            ")");
  // The status counts last: an exception message under 500 has raised the server's error above, so
  // only a well-formed response reaches this check.
  if (AResponse.StatusCode != 200)
    throw EROTransportError("Server " + ServerName() + " answered a RemObjects response with HTTP status " +
                                std::to_string(AResponse.StatusCode),
                            AResponse.StatusCode);
}

void TROTransportChannel::NoMessage(const TROTransportResponse& AResponse, const TBytes& ABody) const
{
  // The content type is shown in parentheses only when the gate leaves some text of it.
  const std::string lType = AResponse.Gate.Line(AResponse.ContentType);
  const std::string lShownType = lType.empty() ? std::string() : " (" + lType + ")";
  throw EROTransportError("Server " + ServerName() + " answered HTTP " + std::to_string(AResponse.StatusCode) +
                              lShownType + " without a RemObjects message: " + Reason(ABody, AResponse.Gate),
                          AResponse.StatusCode);
}
