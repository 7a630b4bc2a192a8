/*
 * Turns one request body into a transport response. Dispatch counts the request, opens the
 * envelope, parses the binary message and remembers what it saw. Answer then builds the response,
 * runs the handler and seals the result under the key text that opened the request. A handler
 * error becomes an exception message. The reply's PlainText or RawMessage replace the normal body.
 */
#include "tests/support/ROServerDispatcher.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TROEnvelope.h"

#include <utility>

namespace {

TROTransportResponse PlainAnswer(int AStatusCode, const std::string& AText)
{
  // Serves answers that are not binary messages; the body is simply the bytes of the text.
  return {AStatusCode, "text/plain; charset=utf-8", TBytes(AText.begin(), AText.end())};
}

} // namespace

EROTestServerError::EROTestServerError(std::string AClassName, const std::string& AMessage)
    : std::runtime_error(AMessage), FClassName(std::move(AClassName))
{
}

TROServerDispatcher::TROServerDispatcher(THandler AHandler) : FHandler(std::move(AHandler)) {}

TROTransportResponse TROServerDispatcher::Dispatch(const TBytes& ABody)
{
  ++FRequestCount;
  const std::string* lKeyText = nullptr;
  std::optional<TBytes> lMessage;
  // With no key texts the body is taken as the bare message. Otherwise the first key text that
  // opens the envelope wins and is kept for sealing the answer.
  if (FKeyTexts.empty())
    lMessage = ABody;
  for (const std::string& lCandidate : FKeyTexts) {
    lMessage = TROEnvelope::Open(ABody, lCandidate);
    if (lMessage) {
      lKeyText = &lCandidate;
      break;
    }
  }
  if (!lMessage)
    return PlainAnswer(400, "Could not decrypt the request");
  // The message is stored before parsing, so a test can inspect even a message the server could
  // not read.
  FLastMessage = *lMessage;
  TROBinMessage lRequest;
  try {
    lRequest.ReadFromBytes(std::move(*lMessage));
    if (lRequest.MessageKind() != TROMessageKind::mkRequest)
      throw EROInvalidMessage("The message is no request");
  } catch (const std::exception& E) {
    return PlainAnswer(400, E.what());
  }
  FLastInterfaceName = lRequest.InterfaceName();
  FLastMessageName = lRequest.MessageName();
  return Answer(lRequest, lKeyText);
}

TROTransportResponse TROServerDispatcher::Answer(TROBinMessage& ARequest, const std::string* AKeyText)
{
  TROBinMessage lResponse;
  lResponse.SetUseCompression(FUseCompression);
  lResponse.InitializeResponse();
  TROServerReply lReply;
  try {
    FHandler(ARequest, lResponse, lReply);
  } catch (const EROTestServerError& E) {
    lResponse.InitializeException(E.ClassName(), E.what());
  } catch (const std::exception& E) {
    lResponse.InitializeException("Exception", E.what());
  }
  // PlainText is checked before RawMessage and is never sealed. It replaces even an exception
  // message the handler's error has already produced.
  if (lReply.PlainText)
    return PlainAnswer(lReply.StatusCode, *lReply.PlainText);
  TBytes lBody;
  if (lReply.RawMessage) {
    lBody = *lReply.RawMessage;
  } else {
    lResponse.Finalize();
    lBody = lResponse.WriteToBytes();
  }
  // The answer is sealed only when a key opened the request, so bare requests get bare answers.
  if (AKeyText != nullptr)
    lBody = TROEnvelope::Seal(lBody, *AKeyText);
  return {lReply.StatusCode, TROBinMessage::cContentType, std::move(lBody)};
}
