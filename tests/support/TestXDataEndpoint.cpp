/*
 * Serves POST requests under the base path's AppServerBLZ route on the shared test server. Each
 * request is opened, either by its marker or by trying the three candidate days' keys, and is then
 * recorded under the lock together with a copy of the current script. The answer is built from
 * that copy. A non-empty body that nothing opens replaces the script with a plain 400 error. The
 * answer is either encrypted under the chosen day's key or sent plain, with the marker header
 * unless the script asks for none.
 */
#include "tests/support/TestXDataEndpoint.h"

#include "ORM/ORM.Func.AES.Keys.h"
#include "ORM/ORM.Func.AES.h"
#include "ORM/ORM.Func.XData.Sync.h"
#include "RTL/RTL.Func.Date.h"

#include <algorithm>

namespace {

const char* const cMarkerHeader = "Tarvo-Encryption";

// Clocks differ around midnight: the server's UTC date, the day before and the day after.
std::vector<TDateTime> CandidateDays()
{
  const TDateTime lToday = GetUtcDate();
  return {lToday, lToday - 1, lToday + 1};
}

// A request body as JSON: the value, then nothing but what ECB padding leaves (bytes 1 to 16) and blanks.
std::optional<nlohmann::json> JsonObjectOf(const TBytes& ABody)
{
  auto lEnd = ABody.end();
  // Only the tail is stripped, so a 20-byte JSON text padded with twelve 0x0C bytes to 32 comes
  // back as the 20 bytes of JSON.
  while (lEnd != ABody.begin() && ((*(lEnd - 1) >= 1 && *(lEnd - 1) <= 16) || *(lEnd - 1) == ' '))
    --lEnd;
  // The parser would take a NUL byte for the end of its input.
  if (std::find(ABody.begin(), lEnd, 0) != lEnd)
    return std::nullopt;
  // With exceptions off, malformed input yields a discarded value, which is no object, so the
  // result is nullopt.
  nlohmann::json lJson = nlohmann::json::parse(ABody.begin(), lEnd, nullptr, false);
  return lJson.is_object() ? std::optional(std::move(lJson)) : std::nullopt;
}

// Opens the request: by its marker, or by the key of the day under which it decrypts to a JSON object.
void Open(const httplib::Request& ARequest, TXDataReceived& AReceived)
{
  const TBytes lBody(ARequest.body.begin(), ARequest.body.end());
  const std::string lMarker = ARequest.get_header_value(cMarkerHeader);
  // The marker is checked before any decryption. A marked request keeps its KeyDate even when its
  // body is no JSON object, and then Json stays empty.
  for (const TDateTime lDay : CandidateDays()) {
    if (!lMarker.empty() && EncryptionMarkerMatches(lMarker, GetEncryptionHeaderTokenOf(lDay))) {
      AReceived.Marked = true;
      AReceived.KeyDate = lDay;
      AReceived.Json = JsonObjectOf(lBody);
      return;
    }
  }
  // An unmarked empty body stays unopened: KeyDate and Json remain empty, and Handle does not turn
  // it into an error.
  if (lBody.empty())
    return;
  for (const TDateTime lDay : CandidateDays()) {
    // Days are tried in the order today, yesterday, tomorrow, and the first one whose decryption
    // is a JSON object wins.
    if (auto lJson = JsonObjectOf(AESDecrypt(lBody, GetXDataKeyOf(lDay), 0))) {
      AReceived.Encrypted = true;
      AReceived.KeyDate = lDay;
      AReceived.Json = std::move(lJson);
      return;
    }
  }
}

std::string PlainAnswer(const TXDataScript& AScript)
{
  // Body wins over Error, and Error wins over the Result/Members answer.
  if (AScript.Body)
    return *AScript.Body;
  if (AScript.Error)
    return nlohmann::json{{"error", {{"code", AScript.Error->first}, {"message", AScript.Error->second}}}}.dump();
  // Members go in first, so "value" and "AError" overwrite members of the same name.
  nlohmann::json lAnswer = AScript.Members;
  lAnswer["value"] = AScript.Result;
  lAnswer["AError"] = AScript.AError;
  return lAnswer.dump();
}

bool Encrypts(const TXDataScript& AScript, const TXDataReceived& AReceived)
{
  switch (AScript.Form) {
  // An unmarked request with an empty body is not marked either, so Mirror encrypts its answer.
  case TXDataAnswerForm::Mirror: return !AReceived.Marked;
  case TXDataAnswerForm::Encrypted: return true;
  default: return false;
  }
}

} // namespace

TTestXDataEndpoint::TTestXDataEndpoint(TTestAppServer& AServer, std::string ABasePath)
    : FServer(AServer), FBasePath(std::move(ABasePath))
{
  FServer.Route(
      "POST", FBasePath + "/AppServerBLZ/*",
      [this](const httplib::Request& ARequest, httplib::Response& AResponse) { Handle(ARequest, AResponse); });
}

TTestXDataEndpoint::~TTestXDataEndpoint()
{
  FServer.Stop();
}

std::string TTestXDataEndpoint::Uri() const
{
  return FServer.Origin() + FBasePath;
}

void TTestXDataEndpoint::Script(TXDataScript AScript)
{
  std::lock_guard lGuard(FLock);
  FScript = std::move(AScript);
}

std::vector<TXDataReceived> TTestXDataEndpoint::Received() const
{
  std::lock_guard lGuard(FLock);
  return FReceived;
}

void TTestXDataEndpoint::Handle(const httplib::Request& ARequest, httplib::Response& AResponse)
{
  TXDataReceived lReceived;
  // The operation is the last path segment, so "/XData/AppServer/AppServerBLZ/BLZUpdateVerfuegbar"
  // gives "BLZUpdateVerfuegbar".
  lReceived.Operation = ARequest.path.substr(ARequest.path.rfind('/') + 1);
  lReceived.Request = {
      ARequest.method, ARequest.path, {ARequest.headers.begin(), ARequest.headers.end()}, ARequest.body};
  Open(ARequest, lReceived);
  TXDataScript lScript;
  {
    // Recording and copying the script happen under one lock, so the answer uses the script in
    // force when this request was recorded; the encryption runs unlocked.
    std::lock_guard lGuard(FLock);
    FReceived.push_back(lReceived);
    lScript = FScript;
  }
  // This also catches a marked body that is no JSON object, since Json stays empty for it too.
  if (!lReceived.Json && !ARequest.body.empty()) {
    // No day opens it: say so in plain, with the marker of the server's own date.
    lScript = TXDataScript{.Status = 400,
                           .Error = std::make_pair("BadRequest", "The request body could not be decrypted"),
                           .Form = TXDataAnswerForm::PlainWithMarker,
                           .AnswerKeyDate = GetUtcDate()};
  }
  // The key day comes from the script's AnswerKeyDate, else the day that opened the request, else
  // this process's key date.
  const TDateTime lDay = lScript.AnswerKeyDate.value_or(lReceived.KeyDate.value_or(GetKeyDate()));
  const std::string lPlain = PlainAnswer(lScript);
  AResponse.status = lScript.Status;
  if (Encrypts(lScript, lReceived)) {
    const TBytes lCipher = AESEncrypt(TBytes(lPlain.begin(), lPlain.end()), GetXDataKeyOf(lDay), 0);
    AResponse.set_content(std::string(lCipher.begin(), lCipher.end()), lScript.ContentType);
    return;
  }
  if (lScript.Form != TXDataAnswerForm::PlainWithoutMarker)
    AResponse.set_header(cMarkerHeader, GetEncryptionHeaderTokenOf(lDay));
  AResponse.set_content(lPlain, lScript.ContentType);
}
