#pragma once
// The WinHTTP calls that the XData client's proxy hook makes, by the names the engine's interface gives
// them. There is no WinHTTP library underneath: each call sets a proxy or its credentials on the libcurl
// transfer of one request (WinHttpRequest.h), reached through the request handle that the WinHTTP engine
// hands to its before-send hook. A failed call raises EWinHttpClientException.

#include <string>

// What a request handle refers to is the engine's own (WinHttpRequest.h).
struct TWinHttpRequest;
using TWinHttpRequestHandle = TWinHttpRequest*;

// WINHTTP_PROXY_INFO with access type WINHTTP_ACCESS_TYPE_NAMED_PROXY.
struct TWinHttpProxyInfo {
  std::string Proxy;       // a WinHTTP proxy name, see WinHttpProxyUrl
  std::string ProxyBypass; // a WinHTTP bypass list, see WinHttpBypassToNoProxy
};

enum class TWinHttpAuthScheme { Basic, Digest, Ntlm, Negotiate };

// A WinHTTP proxy name ("host", "host:port", "http://host:port", "[v6 address]:port") as the proxy URL of
// the curl layer. A name without a port means port 80 (curl alone would take 1080). Raises for a name
// that is not a host with an optional port.
std::string WinHttpProxyUrl(const std::string& AName);

// A WinHTTP bypass list (entries between ";" or blanks, "*.domain" wildcards) as curl's list; the
// "<local>" entry has no curl counterpart and is dropped.
std::string WinHttpBypassToNoProxy(const std::string& ABypass);

// WinHttpSetOption (WINHTTP_OPTION_PROXY): the named proxy for this request. Credentials set before
// stay. Raises for a null handle or an unusable name.
void WinHttpSetProxyOption(TWinHttpRequestHandle ARequest, const TWinHttpProxyInfo& AInfo);

// WinHttpSetCredentials (WINHTTP_AUTH_TARGET_PROXY): the proxy credentials for this request; an
// empty user name is sent as such. Raises for a null handle.
void WinHttpSetProxyCredentials(TWinHttpRequestHandle ARequest, TWinHttpAuthScheme AScheme, const std::string& AUser,
                                const std::string& APassword);
