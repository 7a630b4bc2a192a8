/*
 * Registers a POST route on a test server that decodes each body through the dispatcher, answers
 * as the current script says, and records what arrived. A body is opened with a key derived from a
 * date. The endpoint offers the keys of the server's UTC day and of the days on either side, and
 * notes which one opened the body. The script and the records are guarded by the endpoint's lock.
 * The answer goes through ApplyRawAnswer, so a script can truncate it.
 */
#include "tests/support/TestROEndpoint.h"

#include "ORM/RTL.Func.RemObjects.Key.h"
#include "RTL/RTL.Func.Date.h"
#include "platform/remobjects/TROEnvelope.h"
#include "tests/support/ROServerDispatcher.h"

namespace {

// Clocks differ around midnight: the server's UTC date, the day before and the day after.
std::vector<TDateTime> CandidateDays()
{
  const TDateTime lToday = GetUtcDate();
  return {lToday, lToday - 1, lToday + 1};
}

std::optional<TDateTime> KeyDateOf(const TBytes& ABody)
{
  // Tries today, then yesterday, then tomorrow, and returns the first day whose key opens the
  // body; std::nullopt when none does.
  for (const TDateTime lDay : CandidateDays())
    if (TROEnvelope::Open(ABody, GetRemObjectsKeyOf(lDay)))
      return lDay;
  return std::nullopt;
}

std::vector<std::string> CandidateKeys()
{
  std::vector<std::string> lKeys;
  for (const TDateTime lDay : CandidateDays())
    lKeys.push_back(GetRemObjectsKeyOf(lDay));
  return lKeys;
}

// Answers as AScript says, noting what the message carried in AReceived.
void Answer(const TROScript& AScript, TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply& AReply,
            TROReceived& AReceived)
{
  // The names are recorded before any check, so even an unknown operation shows what was asked
  // for.
  AReceived.InterfaceName = ARequest.InterfaceName();
  AReceived.MessageName = ARequest.MessageName();
  AReply.StatusCode = AScript.Status;
  AReply.PlainText = AScript.PlainText;
  AReply.RawMessage = AScript.RawMessage;
  // Any other message name becomes an unknown-operation server error.
  if (ARequest.MessageName() != "BLZUpdateVerfuegbar")
    throw EROTestServerError("EROUnknownOperation", "Unknown operation " + ARequest.MessageName());
  TDateTime lDatum = 0;
  ARequest.Read("Datum", lDatum, paIsDateTime);
  AReceived.Datum = lDatum;
  // The scripted exception comes after Datum is read, so the record still holds the date.
  if (AScript.ServerException)
    throw EROTestServerError(AScript.ServerException->first, AScript.ServerException->second);
  AResponse.Write("Result", AScript.Result);
  AResponse.Write("AError", AScript.AError);
}

} // namespace

TTestROEndpoint::TTestROEndpoint(TTestAppServer& AServer) : FServer(AServer)
{
  FServer.Route("POST", cPath, [this](const httplib::Request& ARequest, httplib::Response& AResponse) {
    Handle(ARequest, AResponse);
  });
}

TTestROEndpoint::~TTestROEndpoint()
{
  // Stopping the server here means no request reaches Handle once this endpoint is gone.
  FServer.Stop();
}

std::string TTestROEndpoint::URL() const
{
  return FServer.Origin() + cPath;
}

void TTestROEndpoint::Script(TROScript AScript)
{
  std::lock_guard lGuard(FLock);
  FScript = std::move(AScript);
}

std::vector<TROReceived> TTestROEndpoint::Received() const
{
  std::lock_guard lGuard(FLock);
  return FReceived;
}

void TTestROEndpoint::Handle(const httplib::Request& ARequest, httplib::Response& AResponse)
{
  TROReceived lReceived;
  lReceived.Request = {
      ARequest.method, ARequest.path, {ARequest.headers.begin(), ARequest.headers.end()}, ARequest.body};
  const TBytes lBody(ARequest.body.begin(), ARequest.body.end());
  lReceived.KeyDate = KeyDateOf(lBody);
  TROScript lScript;
  {
    std::lock_guard lGuard(FLock);
    // The script is copied under the lock, so a Script call during a request does not change that
    // request's answer.
    lScript = FScript;
  }
  TROServerDispatcher lDispatcher(
      [&](TROBinMessage& ARequestMessage, TROBinMessage& AResponseMessage, TROServerReply& AReply) {
        Answer(lScript, ARequestMessage, AResponseMessage, AReply, lReceived);
      });
  lDispatcher.SetKeys(CandidateKeys());
  const TROTransportResponse lAnswer = lDispatcher.Dispatch(lBody);
  {
    std::lock_guard lGuard(FLock);
    // The lambda holds lReceived by reference, so it is pushed only after Dispatch, once Answer
    // has filled it in.
    FReceived.push_back(lReceived);
  }
  // The truncation applies to the dispatcher's encoded body, and the status and content type come
  // from the dispatcher too.
  ApplyRawAnswer({lAnswer.StatusCode,
                  lAnswer.ContentType,
                  {},
                  std::string(lAnswer.Body.begin(), lAnswer.Body.end()),
                  lScript.TruncateAfter},
                 AResponse);
}
