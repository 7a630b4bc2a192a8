// The XData client reading an answer: the first input byte picks the status, the second the content
// type, the rest is the body, handed to the client as its HTTP engine's answer. The client reads it as
// the bank-code operations' results (a Boolean, a byte array, an out string, an out date-time); the
// only way out is an error of the Exception family.

#include "tests/fuzz/FuzzSupport.h"

#include "platform/sparkle/WinHttpResponse.h"
#include "platform/xdata/XDataClient.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::array<long, 8> cStatuses = {200, 201, 204, 404, 400, 401, 500, 302};
constexpr std::array<const char*, 4> cContentTypes = {"application/json", "application/json; charset=utf-8",
                                                      "text/plain", ""};

class TAnsweringEngine : public THttpEngine {
public:
  explicit TAnsweringEngine(TCurlResponse AAnswer) : FAnswer(std::move(AAnswer)) {}

  std::unique_ptr<THttpResponse> Execute(THttpRequest&, const TProgressEvent&) override
  {
    return std::make_unique<TWinHttpResponse>(FAnswer);
  }

private:
  TCurlResponse FAnswer;
};

void ReadResult(TXDataClient& AClient)
{
  try {
    const TXDataOperationResult lResult =
        AClient.InvokeOperation("IAppServerBLZ", "BLZUpdateVerfuegbar", nlohmann::json{{"ADatum", "x"}});
    lResult.OutString("AError");
    lResult.OutDateTime("ADatum");
    lResult.ResultAsBoolean();
  } catch (const Exception&) {
  }
  try {
    AClient.InvokeOperation("IAppServerBLZ", "GetBLZDatei", std::nullopt).ResultAsBytes();
  } catch (const Exception&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  if (ASize < 2)
    return 0;
  TCurlResponse lAnswer;
  lAnswer.StatusCode = cStatuses[AData[0] % cStatuses.size()];
  lAnswer.StatusReason = "Reason";
  lAnswer.Headers = {{"Content-Type", cContentTypes[AData[1] % cContentTypes.size()]}};
  lAnswer.Body = FuzzBytes(AData + 2, ASize - 2);
  TXDataClient lClient(std::make_unique<THttpClient>(std::make_unique<TAnsweringEngine>(std::move(lAnswer))));
  lClient.SetUri("https://appserver.test/XData/AppServer");
  ReadResult(lClient);
  return 0;
}
