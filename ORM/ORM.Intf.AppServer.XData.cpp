#include "ORM/ORM.Intf.AppServer.XData.h"

#include "platform/xdata/XDataJson.h"

namespace {

// What the XData client builds from the interface's type information: one operation per method, input
// parameters as body members, the result from "value" and out parameters from their members, which
// are the only members of the answer that it reads.
class TAppServerBLZProxy : public IAppServerBLZ {
public:
  explicit TAppServerBLZProxy(TXDataClient& AClient) : FClient(AClient) {}

  bool BLZUpdateVerfuegbar(TDateTime ADatum, std::string& AError) override
  {
    AError.clear();
    const TXDataOperationResult lResult =
        Invoke("BLZUpdateVerfuegbar", nlohmann::json{{"ADatum", XDataDateTimeToText(ADatum)}}, {"AError"});
    AError = lResult.OutString("AError");
    return lResult.ResultAsBoolean();
  }

  TBytes GetBLZDatei(TDateTime& ADatum, std::string& AError) override
  {
    AError.clear();
    const TXDataOperationResult lResult = Invoke("GetBLZDatei", std::nullopt, {"ADatum", "AError"});
    ADatum = lResult.OutDateTime("ADatum");
    AError = lResult.OutString("AError");
    return lResult.ResultAsBytes();
  }

private:
  TXDataOperationResult Invoke(const std::string& AOperation, const std::optional<nlohmann::json>& ABody,
                               const std::vector<std::string>& AOutNames)
  {
    // "AError" is the server's error text for the user: read as the gate shows it, however long it is.
    return FClient.InvokeOperation(TXDataServiceInfo<IAppServerBLZ>::InterfaceName, AOperation, ABody, AOutNames,
                                   {"AError"});
  }

  TXDataClient& FClient;
};

} // namespace

std::shared_ptr<IAppServerBLZ> TXDataServiceInfo<IAppServerBLZ>::CreateProxy(TXDataClient& AClient)
{
  return std::make_shared<TAppServerBLZProxy>(AClient);
}
