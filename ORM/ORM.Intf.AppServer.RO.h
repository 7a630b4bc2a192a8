#pragma once
// The application server's RemObjects contract (library "TarvoAppServerLib"): its service interfaces
// with their GUIDs and client proxies, and the unit's registration with the RemObjects registries.
//
// Every proxy hands the library name to the message and names its service by the interface's name
// without the leading I; the binary message then carries the service and operation names and the
// values by position, in declaration order. Proxies are obtained by a cast of a remote service:
// InterfaceCast<ITarvoBLZService>(lRemoteService).

#include "platform/remobjects/TROBinaryMemoryStream.h"
#include "platform/remobjects/TROProxy.h"

#include "platform/rtl/Types.h"

#include <memory>
#include <string>

inline constexpr const char* cTarvoAppServerLibName = "TarvoAppServerLib";

// The bank-code service (BLZ: the German bank sort code).
class ITarvoBLZService {
public:
  static constexpr TGUID IID{0xCC867FEA, 0x8569, 0x4725, {0xB5, 0xCD, 0x0C, 0x17, 0x30, 0xA6, 0x25, 0x62}};

  virtual ~ITarvoBLZService() = default;

  // The bank-code file and, written back into ADatum, its date; none when the server sends none.
  virtual std::unique_ptr<TROBinaryMemoryStream> GetBLZDatei(TDateTime& ADatum, std::string& AError) = 0;
  // Whether an update of the bank-code data is available for ADatum.
  virtual bool BLZUpdateVerfuegbar(TDateTime ADatum, std::string& AError) = 0;
};

class TTarvoBLZService_Proxy : public TROProxy, public ITarvoBLZService {
public:
  static const TROProxyClass Class;

  using TROProxy::TROProxy;

  std::unique_ptr<TROBinaryMemoryStream> GetBLZDatei(TDateTime& ADatum, std::string& AError) override;
  bool BLZUpdateVerfuegbar(TDateTime ADatum, std::string& AError) override;

protected:
  std::string GetInterfaceName() const override;
};

// The unit's start-up step, last of the system's own: registers the contract's classes, proxies and
// enumerations. Its shut-down step removes them again, in the same order.
void ORM_Intf_AppServer_RO_Initialization();
void ORM_Intf_AppServer_RO_Finalization();
