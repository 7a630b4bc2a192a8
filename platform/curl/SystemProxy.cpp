#include "platform/curl/SystemProxy.h"

#include "platform/curl/CurlUrl.h"
#include "platform/rtl/CallWithin.h"
#include "platform/rtl/Owned.h"

#include <proxy.h>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

// libproxy's schemes and what curl calls them; libproxy's "socks" leaves the version open.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> cSchemes{{
    {"http://", "http://"},
    {"https://", "https://"},
    {"socks://", "socks5://"},
    {"socks4://", "socks4://"},
    {"socks4a://", "socks4a://"},
    {"socks5://", "socks5://"},
    {"socks5h://", "socks5h://"},
}};

using TFactory = std::shared_ptr<pxProxyFactory>;

// A factory loads every configuration module of libproxy (the script runner with a JavaScript engine
// among them), which takes several milliseconds; one factory serves the lookups of a test run, as
// libproxy advises, and reads the environment and the desktop settings anew for each. A script it has
// fetched it keeps (until the settings name another), so each run starts a new factory
// (RenewSystemProxySettings): a script edited at the same address counts from the next run on. Its
// lookups run one at a time, so after a lookup has been abandoned at its deadline (a script server that
// never answers) the next one starts a new factory rather than wait behind it.
class TFactoryCache {
public:
  // Null when libproxy cannot start.
  TFactory Get()
  {
    {
      const std::lock_guard lGuard(FLock);
      if (FFactory)
        return FFactory;
    }
    // Loaded outside the lock: a lookup abandoned while it loads must not hold the next one.
    pxProxyFactory* lNew = px_proxy_factory_new();
    if (!lNew)
      return nullptr;
    TFactory lFactory(lNew, px_proxy_factory_free);
    const std::lock_guard lGuard(FLock);
    if (!FFactory)
      FFactory = std::move(lFactory);
    return FFactory;
  }

  // The next lookup starts a new factory. The old one is kept, never freed: a lookup abandoned at its
  // deadline may still end and run a script, and freeing the factory unloads the JavaScript engine under
  // the threads that ran one (a crash when they end). A factory holds some 25 KB.
  void Retire()
  {
    const std::lock_guard lGuard(FLock);
    if (FFactory)
      FRetired.push_back(std::move(FFactory));
  }

private:
  std::mutex FLock;
  TFactory FFactory;
  std::vector<TFactory> FRetired;
};

// Never destroyed: a lookup abandoned at its deadline may still reach it while the process exits.
TFactoryCache& FactoryCache()
{
  static TFactoryCache* const lCache = new TFactoryCache;
  return *lCache;
}

// libproxy's list for AUrl. Raises ESystemProxyError when it cannot start or gives no list.
std::vector<std::string> LibproxyAnswer(const std::string& AUrl)
{
  const TFactory lFactory = FactoryCache().Get();
  if (!lFactory)
    throw ESystemProxyError(false, "System proxy configuration could not be read for " + RedactUrl(AUrl) +
                                       ": libproxy could not be started");
  const TOwned<char*, px_proxy_factory_free_proxies> lList(px_proxy_factory_get_proxies(lFactory.get(), AUrl.c_str()));
  // No list at all is libproxy's failure to evaluate the settings: an automatic configuration script that
  // does not compile, or an answer of it that it cannot parse. Going directly would be a guess.
  if (!lList)
    throw ESystemProxyError(false, "System proxy configuration could not be read for " + RedactUrl(AUrl) +
                                       ": libproxy could not evaluate it (automatic configuration script broken "
                                       "or its answer unreadable)");
  std::vector<std::string> lProxies;
  for (char** lEntry = lList.get(); lEntry && *lEntry; ++lEntry)
    lProxies.emplace_back(*lEntry);
  return lProxies;
}

std::optional<std::string> CurlProxyOf(std::string_view AEntry)
{
  if (AEntry.starts_with("direct://"))
    return std::string();
  // A proxy of the system settings without a port means its scheme's port (80 for http), not curl's 1080.
  for (const auto& [lFrom, lTo] : cSchemes)
    // A script's bare "PROXY" reaches us as "http://": no host, nothing to connect to.
    if (AEntry.starts_with(lFrom) && AEntry.size() > lFrom.size())
      return UrlWithPort(std::string(lTo) + std::string(AEntry.substr(lFrom.size())));
  return std::nullopt;
}

} // namespace

std::string CurlProxyFromLibproxy(const std::vector<std::string>& AProxies)
{
  for (const std::string& lEntry : AProxies)
    if (auto lProxy = CurlProxyOf(lEntry))
      return *lProxy;
  return {};
}

std::string SystemProxyFor(const std::string& AUrl, std::chrono::milliseconds ATimeout, const std::string& ATimeoutName)
{
  std::optional<std::vector<std::string>> lProxies;
  try {
    lProxies = CallWithin<std::vector<std::string>>([AUrl] { return LibproxyAnswer(AUrl); },
                                                    std::chrono::steady_clock::now() + ATimeout);
  } catch (const std::system_error& E) {
    throw ESystemProxyError(false,
                            "System proxy configuration could not be read for " + RedactUrl(AUrl) + ": " + E.what());
  }
  if (!lProxies) {
    FactoryCache().Retire();
    throw ESystemProxyError(true, "System proxy configuration could not be read in time for " + RedactUrl(AUrl) +
                                      ": no answer within " + ATimeoutName + " of " + std::to_string(ATimeout.count()) +
                                      " ms (automatic configuration script or WPAD)");
  }
  return CurlProxyFromLibproxy(*lProxies);
}

void RenewSystemProxySettings()
{
  FactoryCache().Retire();
}
