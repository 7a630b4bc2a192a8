#include "platform/remobjects/ROProxyRegistry.h"

#include "platform/rtl/SysUtils.h"

#include <map>

// Written at start-up and shut-down only, read on the one thread that sends messages: no lock.
namespace {

// Keyed by the GUID's text form, as the original keeps it.
std::map<std::string, const TROProxyClass*>& Proxies()
{
  static std::map<std::string, const TROProxyClass*> lProxies;
  return lProxies;
}

} // namespace

void RegisterProxyClass(const TGUID& AIID, const TROProxyClass& AProxyClass)
{
  Proxies().try_emplace(GUIDToString(AIID), &AProxyClass);
}

void UnregisterProxyClass(const TGUID& AIID)
{
  Proxies().erase(GUIDToString(AIID));
}

const TROProxyClass* FindProxyClass(const TGUID& AIID)
{
  const auto lFound = Proxies().find(GUIDToString(AIID));
  return lFound == Proxies().end() ? nullptr : lFound->second;
}
