#pragma once
// The application server's bank-code service as an XData service contract. Names of methods and
// parameters are the wire contract (docs/xdata.md).

#include "platform/rtl/Types.h"
#include "platform/xdata/Invokable.h"
#include "platform/xdata/XDataClient.h"

#include <memory>
#include <string>

class IAppServerBLZ : public IInvokable {
public:
  static constexpr TGUID IID{0x9658661F, 0x50DB, 0x4235, {0x8B, 0x10, 0x58, 0x2F, 0x0F, 0x6A, 0xC9, 0x97}};

  // POST: whether a bank-code update is available as of ADatum; the server's error text in AError, as
  // the gate for a peer's text shows it (platform/rtl/PeerText.h), and empty when the server sent none.
  virtual bool BLZUpdateVerfuegbar(TDateTime ADatum, std::string& AError) = 0;
  // POST without a body: the bank-code file, its date in ADatum and the server's error text in AError,
  // as above. Part of the contract; no call of this program makes it, only tests do.
  virtual TBytes GetBLZDatei(TDateTime& ADatum, std::string& AError) = 0;
};

// The contract's type information for the XData client.
template <> struct TXDataServiceInfo<IAppServerBLZ> {
  static constexpr const char* InterfaceName = "IAppServerBLZ";
  static std::shared_ptr<IAppServerBLZ> CreateProxy(TXDataClient& AClient);
};
