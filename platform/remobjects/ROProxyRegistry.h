#pragma once
// The process-wide proxy registry: the proxy class of each service interface, keyed by its GUID. These
// are service proxies (TROProxy.h), not HTTP proxies.

#include "platform/rtl/Types.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class IROMessage;
class IROTransportChannel;
class TROProxy;

// A proxy class reference: its name and how to make a proxy of it over a message and a channel.
struct TROProxyClass {
  using TCreate = std::shared_ptr<TROProxy> (*)(IROMessage& AMessage, IROTransportChannel& ATransportChannel,
                                                bool ACloneMessage);
  std::string ClassName;
  TCreate Create;
};

// Adds the entry unless the GUID has one already: the first registration wins.
void RegisterProxyClass(const TGUID& AIID, const TROProxyClass& AProxyClass);
// Removes the GUID's entry, if there is one.
void UnregisterProxyClass(const TGUID& AIID);
// The proxy class registered for the GUID; null when none.
const TROProxyClass* FindProxyClass(const TGUID& AIID);
// The entries (the GUID's text form and the proxy class) in registration order.
std::vector<std::pair<std::string, const TROProxyClass*>> RegisteredProxyClasses();
