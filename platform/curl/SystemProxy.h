#pragma once
// The system's proxy settings, which the WinInet channel and the WinHTTP engine's automatic proxy follow:
// libproxy reads the environment, the desktop settings and automatic configuration (PAC) scripts.

#include "platform/rtl/SysUtils.h"

#include <chrono>
#include <string>
#include <vector>

// The system's proxy configuration could not be read: its lookup ran out of time (TimedOut), could not
// be started, or libproxy could not evaluate it (a broken automatic configuration script). Never a reason
// to go directly: behind a corporate proxy that is the wrong answer.
class ESystemProxyError : public Exception {
public:
  ESystemProxyError(bool ATimedOut, const std::string& AMessage) : Exception(AMessage), FTimedOut(ATimedOut) {}

  bool TimedOut() const { return FTimedOut; }

private:
  bool FTimedOut;
};

// The proxy for AUrl as a curl proxy URL; "" for a direct connection. libproxy may download a proxy
// configuration script or search for WPAD with no bound of its own; the lookup is abandoned after
// ATimeout (ATimeoutName names it in the error text, "the connect timeout").
std::string SystemProxyFor(const std::string& AUrl, std::chrono::milliseconds ATimeout,
                           const std::string& ATimeoutName);

// The lookups from now on read the settings and any automatic configuration script anew; until then a
// script once fetched is kept. A caller that starts a new round of requests calls it first, so that they
// see the network as it is now.
void RenewSystemProxySettings();

// libproxy's answer in curl's terms: the first entry curl can use ("" for "direct://"), "" when the
// answer is empty or names nothing curl can use.
std::string CurlProxyFromLibproxy(const std::vector<std::string>& AProxies);
