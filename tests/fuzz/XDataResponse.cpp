// The XData client reading an answer, as the program's client does: the response hook decrypts every
// answer without the marker header, then the bank-code contract reads the JSON (a Boolean, an out
// string, an out date-time, a byte array). The input: a status byte and a content-type byte (indexes
// into the tables below), a form byte, then the body:
//   form 0: the body is encrypted here under the day's key, so the client decrypts it back to these
//           bytes and the fuzzer steers the JSON reading after decryption;
//   form 1: the body goes in plain with the marker header;
//   form 2: the body goes as it is, without the marker, and is decrypted as if it were ciphertext.
// Whatever arrives, the only way out is an error of the Exception family. Besides, the answer reader
// is held to a parse of the whole body, on the body and on the body with one string made long, so
// that the bytes written there straddle the point where the parser stops reading it (the second
// header byte, shifted right by two, picks the quote that string starts at).

#include "tests/fuzz/FuzzSupport.h"

#include "ORM/ORM.Enum.XData.h"
#include "ORM/ORM.Func.AES.Keys.h"
#include "ORM/ORM.Func.AES.h"
#include "ORM/ORM.Func.XData.Sync.h"
#include "ORM/ORM.Intf.AppServer.XData.h"
#include "platform/xdata/XDataAnswer.h"
#include "platform/xdata/XDataClientException.h"
#include "platform/xdata/XDataInput.h"
#include "tests/support/ScriptedHttpEngine.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::array<long, 8> cStatuses = {200, 201, 204, 404, 400, 401, 500, 302};
constexpr std::array<const char*, 4> cContentTypes = {"application/json", "application/json; charset=utf-8",
                                                      "text/plain", ""};
constexpr std::size_t cHeaderSize = 3;

TCurlResponse AnswerOf(const std::uint8_t* AData, std::size_t ASize)
{
  TCurlResponse lAnswer;
  lAnswer.StatusCode = cStatuses[AData[0] % cStatuses.size()];
  lAnswer.StatusReason = "Reason";
  lAnswer.Headers = {{"Content-Type", cContentTypes[AData[1] % cContentTypes.size()]}};
  lAnswer.Body = FuzzBytes(AData + cHeaderSize, ASize - cHeaderSize);
  switch (AData[2] % 3) {
  case 0: lAnswer.Body = AESEncrypt(lAnswer.Body, GetXDataRecvKey(), 0); break;
  case 1: lAnswer.Headers.emplace_back("Tarvo-Encryption", GetEncryptionHeaderToken()); break;
  default: break;
  }
  return lAnswer;
}

void CallService(IAppServerBLZ& AService)
{
  std::string lError;
  try {
    AService.BLZUpdateVerfuegbar(45838.5, lError);
  } catch (const Exception&) {
  }
  try {
    TDateTime lDatum = 0;
    AService.GetBLZDatei(lDatum, lError);
  } catch (const Exception&) {
  }
}

// Where a parse of the whole body fails, and why; it builds nothing.
struct TWholeParse : nlohmann::detail::json_sax_acceptor<nlohmann::json> {
  std::optional<std::size_t> ErrorAt;
  int ErrorId = 0;

  bool parse_error(std::size_t APosition, const std::string&, const nlohmann::detail::exception& AError)
  {
    ErrorAt = APosition;
    ErrorId = AError.id;
    return false;
  }
};

const std::vector<TXDataName> cPeerTextNames{
    {"value"},
    {"AError", {}, TXDataString::PeerText},
    {"error", {{"code", {}, TXDataString::PeerLine}, {"message", {}, TXDataString::PeerText}}}};

// The reader refuses whatever a parse of the whole body refuses, and calls a body not valid JSON only
// where that parse fails, at the same byte. It may refuse more: deep nesting, a name twice, a NUL byte.
void CheckAgainstWholeParse(const std::string& ABody)
{
  std::string lRead = "read";
  try {
    ReadXDataAnswer(TBytes(ABody.begin(), ABody.end()), cPeerTextNames, "W");
  } catch (const EXDataResponseException& E) {
    lRead = E.what();
  }
  // The reader parses the body without its trailer of padding and white space.
  std::string_view lParsed = ABody;
  while (!lParsed.empty() && ((lParsed.back() >= 1 && lParsed.back() <= 16) || lParsed.back() == ' '))
    lParsed.remove_suffix(1);
  // The parser takes a NUL byte outside a string for the end of its input.
  if (lParsed.find('\0') != std::string_view::npos)
    return;
  TWholeParse lWhole;
  nlohmann::json::sax_parse(lParsed.begin(), lParsed.end(), &lWhole);
  const bool lNotJson = lRead.starts_with("W is not valid JSON");
  if (!lWhole.ErrorAt) {
    FuzzCheck(!lNotJson, "the answer reader refused a body that is JSON");
    return;
  }
  FuzzCheck(lRead != "read", "the answer reader took a body that is not JSON");
  if (lNotJson && lWhole.ErrorId == 101 &&
      lRead != "W is not valid JSON (at byte " + std::to_string(*lWhole.ErrorAt) + ")")
    FuzzFailure("the answer reader said \"" + lRead + "\", the whole parse failed at byte " +
                std::to_string(*lWhole.ErrorAt));
}

// ABody with a run of letters after its quote number AQuote (modulo their count) that ends a few bytes
// short of the point where the parser stops reading that string; nullopt for a body without a quote.
std::optional<std::string> WithLongString(const std::string& ABody, std::size_t AQuote)
{
  std::vector<std::size_t> lQuotes;
  for (std::size_t lPos = ABody.find('"'); lPos != std::string::npos; lPos = ABody.find('"', lPos + 1))
    lQuotes.push_back(lPos);
  if (lQuotes.empty())
    return std::nullopt;
  std::string lLong = ABody;
  lLong.insert(lQuotes[AQuote % lQuotes.size()] + 1, cXDataLongLiteral - 8, 'x');
  return lLong;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  if (ASize < cHeaderSize)
    return 0;
  auto lEngine = std::make_unique<TScriptedHttpEngine>();
  lEngine->Answer = AnswerOf(AData, ASize);
  TXDataClient lClient(std::make_unique<THttpClient>(std::move(lEngine)));
  lClient.SetUri("https://appserver.test/XData/AppServer");
  lClient.HttpClient().OnSendingRequest = TXDataSync::GetOnSendingRequest("", xdEnrypted);
  lClient.HttpClient().OnResponseReceived = GetOnResponseReceived();
  CallService(*lClient.Service<IAppServerBLZ>());
  const std::string lBody = FuzzText(AData + cHeaderSize, ASize - cHeaderSize);
  CheckAgainstWholeParse(lBody);
  if (const std::optional<std::string> lLong = WithLongString(lBody, AData[1] >> 2))
    CheckAgainstWholeParse(*lLong);
  return 0;
}
