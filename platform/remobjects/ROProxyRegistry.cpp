#include "platform/remobjects/ROProxyRegistry.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <utility>
#include <vector>

// Written at start-up and shut-down only, read on the one thread that sends messages: no lock. A
// handful of entries: a list in registration order, searched from the front.
namespace {

// Keyed by the GUID's text form, the form in which errors and tests name an interface.
using TEntry = std::pair<std::string, const TROProxyClass*>;

std::vector<TEntry>& Proxies()
{
  static std::vector<TEntry> lProxies;
  return lProxies;
}

std::vector<TEntry>::iterator Find(const TGUID& AIID)
{
  const std::string lKey = GUIDToString(AIID);
  return std::find_if(Proxies().begin(), Proxies().end(), [&](const TEntry& AEntry) { return AEntry.first == lKey; });
}

} // namespace

void RegisterProxyClass(const TGUID& AIID, const TROProxyClass& AProxyClass)
{
  if (Find(AIID) == Proxies().end())
    Proxies().emplace_back(GUIDToString(AIID), &AProxyClass);
}

void UnregisterProxyClass(const TGUID& AIID)
{
  const auto lFound = Find(AIID);
  if (lFound != Proxies().end())
    Proxies().erase(lFound);
}

const TROProxyClass* FindProxyClass(const TGUID& AIID)
{
  const auto lFound = Find(AIID);
  return lFound == Proxies().end() ? nullptr : lFound->second;
}

std::vector<std::pair<std::string, const TROProxyClass*>> RegisteredProxyClasses()
{
  return Proxies();
}
