#include "ORM/ORM.Intf.AppServer.RO.h"

#include "platform/remobjects/ROClassRegistry.h"
#include "platform/remobjects/ROEnumRegistry.h"
#include "platform/remobjects/ROProxyRegistry.h"

#include <vector>

namespace {

struct TProxyEntry {
  TGUID IID;
  const TROProxyClass* ProxyClass;
};

// The registration lists; their order is the order of registration and of removal.
const std::vector<const TROClass*> cTypes = {};

const std::vector<TProxyEntry> cProxies = {
    {ITarvoBLZService::IID, &TTarvoBLZService_Proxy::Class},
};

const std::vector<const TTypeInfo*> cEnums = {};

} // namespace

const TROProxyClass TTarvoBLZService_Proxy::Class{"TTarvoBLZService_Proxy", &CreateROProxy<TTarvoBLZService_Proxy>};

std::string TTarvoBLZService_Proxy::GetInterfaceName() const
{
  return "TarvoBLZService";
}

std::unique_ptr<TROBinaryMemoryStream> TTarvoBLZService_Proxy::GetBLZDatei(TDateTime& ADatum, std::string& AError)
{
  AError.clear();
  std::unique_ptr<TROBinaryMemoryStream> lResult;
  TCall lCall(*this, cTarvoAppServerLibName, "GetBLZDatei");
  lCall.Message().Write("ADatum", ADatum, paIsDateTime);
  lCall.Dispatch();
  lCall.Message().Read("Result", lResult);
  lCall.Message().Read("ADatum", ADatum, paIsDateTime);
  lCall.Message().Read("AError", AError);
  return lResult;
}

bool TTarvoBLZService_Proxy::BLZUpdateVerfuegbar(TDateTime ADatum, std::string& AError)
{
  AError.clear();
  bool lResult = false;
  TCall lCall(*this, cTarvoAppServerLibName, "BLZUpdateVerfuegbar");
  lCall.Message().Write("Datum", ADatum, paIsDateTime);
  lCall.Dispatch();
  lCall.Message().Read("Result", lResult);
  lCall.Message().Read("AError", AError);
  return lResult;
}

void ORM_Intf_AppServer_RO_Initialization()
{
  for (const TROClass* lClass : cTypes)
    RegisterROClass(*lClass);
  for (const TProxyEntry& lProxy : cProxies)
    RegisterProxyClass(lProxy.IID, *lProxy.ProxyClass);
  for (const TTypeInfo* lEnum : cEnums) {
    RegisterROEnum(lEnum->Name, *lEnum);
    for (const std::string& lValue : lEnum->EnumNames)
      RegisterEnumMapping(lEnum->Name, lValue, lValue);
  }
}

void ORM_Intf_AppServer_RO_Finalization()
{
  for (const TROClass* lClass : cTypes)
    UnregisterROClass(*lClass);
  for (const TProxyEntry& lProxy : cProxies)
    UnregisterProxyClass(lProxy.IID);
  for (const TTypeInfo* lEnum : cEnums) {
    RemoveEnumMappings(lEnum->Name);
    UnregisterROEnum(lEnum->Name);
  }
}
