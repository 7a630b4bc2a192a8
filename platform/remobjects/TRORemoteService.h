#pragma once
// A remote service: a service name, a message and a channel, from which service proxies are cast.
// It refers to its message and channel without owning them (TFreeRORemoteService owns them).

#include "platform/remobjects/IROMessage.h"
#include "platform/remobjects/IROTransportChannel.h"
#include "platform/remobjects/TROProxy.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

#include <memory>
#include <string>

class TRORemoteService {
public:
  TRORemoteService() = default;
  virtual ~TRORemoteService() = default;
  TRORemoteService(const TRORemoteService&) = delete;
  TRORemoteService& operator=(const TRORemoteService&) = delete;

  const std::string& ServiceName() const { return FServiceName; }
  // Stored without surrounding blanks.
  void SetServiceName(const std::string& AValue);
  IROMessage* Message() const { return FMessage; }
  void SetMessage(IROMessage* AValue) { FMessage = AValue; }
  IROTransportChannel* Channel() const { return FChannel; }
  void SetChannel(IROTransportChannel* AValue) { FChannel = AValue; }
  // Whether the proxies cast from this service work on a copy of its message; off by default.
  bool CloneMessage() const { return FCloneMessage; }
  void SetCloneMessage(bool AValue) { FCloneMessage = AValue; }

  // A new proxy of the class registered for AIID over this service's message and channel. Raises
  // EIntfCastError when no proxy class is registered for AIID, EROException naming the property when
  // the channel or the message is not assigned.
  std::shared_ptr<TROProxy> CreateProxy(const TGUID& AIID) const;

private:
  std::string FServiceName;
  IROMessage* FMessage = nullptr;
  IROTransportChannel* FChannel = nullptr;
  bool FCloneMessage = false;
};

// The cast of a remote service to the service interface I (an abstract class with a static IID):
// the service itself when it implements I, else a new reference-counted proxy on every cast. The
// proxy refers to the service's message and channel: release it before the service is freed.
template <class I> std::shared_ptr<I> InterfaceCast(TRORemoteService& ARemoteService)
{
  if (auto* lSelf = dynamic_cast<I*>(&ARemoteService))
    return std::shared_ptr<I>(std::shared_ptr<I>(), lSelf); // the service is not reference-counted
  std::shared_ptr<I> lResult = std::dynamic_pointer_cast<I>(ARemoteService.CreateProxy(I::IID));
  if (!lResult)
    throw EIntfCastError("Interface not supported: " + GUIDToString(I::IID));
  return lResult;
}
