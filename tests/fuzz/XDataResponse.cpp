// The XData client reading an answer, as the program's client does: the response hook decrypts every
// answer without the marker header, then the bank-code contract reads the JSON (a Boolean, an out
// string, an out date-time, a byte array). The input: a status byte and a content-type byte (indexes
// into the tables below), a form byte, then the body:
//   form 0: the body is encrypted here under the day's key, so the client decrypts it back to these
//           bytes and the fuzzer steers the JSON reading after decryption;
//   form 1: the body goes in plain with the marker header;
//   form 2: the body goes as it is, without the marker, and is decrypted as if it were ciphertext.
// Whatever arrives, the only way out is an error of the Exception family.

#include "tests/fuzz/FuzzSupport.h"

#include "ORM/ORM.Enum.XData.h"
#include "ORM/ORM.Func.AES.Keys.h"
#include "ORM/ORM.Func.AES.h"
#include "ORM/ORM.Func.XData.Sync.h"
#include "ORM/ORM.Intf.AppServer.XData.h"
#include "tests/support/ScriptedHttpEngine.h"

#include <array>
#include <cstddef>
#include <cstdint>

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
  return 0;
}
