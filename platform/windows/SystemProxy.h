#pragma once
// The system's proxy settings (what the Windows Internet settings and WinHTTP's automatic proxy are on
// Windows): libproxy reads the environment, the desktop settings and PAC files.

#include <string>
#include <vector>

// The proxy for AUrl as a curl proxy URL; "" for a direct connection.
std::string SystemProxyFor(const std::string& AUrl);

// libproxy's answer in curl's terms: the first entry curl can use ("" for "direct://"), "" when the
// answer is empty or names nothing curl can use.
std::string CurlProxyFromLibproxy(const std::vector<std::string>& AProxies);
