#pragma once
// The WinHTTP calls that set a proxy and its credentials on one request, over the curl request handle
// that the WinHTTP engine hands to its before-send hook. The settings go to the handle's transfer
// (CurlTransfer.h), so that its errors can name the proxy.

#include <curl/curl.h>

#include <string>

// WINHTTP_PROXY_INFO with access type WINHTTP_ACCESS_TYPE_NAMED_PROXY.
struct TWinHttpProxyInfo {
  std::string Proxy;       // a WinHTTP proxy name, see WinHttpProxyUrl
  std::string ProxyBypass; // a WinHTTP bypass list, see WinHttpBypassToNoProxy
};

enum class TWinHttpAuthScheme { Basic, Digest, Ntlm, Negotiate };

// A WinHTTP proxy name ("host", "host:port", "http://host:port", "[v6 address]:port") as a curl proxy
// URL. A name without a port means port 80, as WinHTTP takes it (curl would take 1080). Raises
// ECurlError for a name that is not a host with an optional port.
std::string WinHttpProxyUrl(const std::string& AName);

// A WinHTTP bypass list (entries between ";" or blanks, "*.domain" wildcards) as curl's list; the
// "<local>" entry has no curl counterpart and is dropped.
std::string WinHttpBypassToNoProxy(const std::string& ABypass);

// WinHttpSetOption (WINHTTP_OPTION_PROXY): the named proxy for this request. Credentials set before
// stay. Raises ECurlError for a handle that is not a request's, or an unusable name.
void WinHttpSetProxyOption(CURL* ARequest, const TWinHttpProxyInfo& AInfo);

// WinHttpSetCredentials (WINHTTP_AUTH_TARGET_PROXY): the proxy credentials for this request; an
// empty user name is sent as such. Raises ECurlError for a handle that is not a request's.
void WinHttpSetProxyCredentials(CURL* ARequest, TWinHttpAuthScheme AScheme, const std::string& AUser,
                                const std::string& APassword);
