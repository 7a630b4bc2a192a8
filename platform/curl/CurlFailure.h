#pragma once
// The text of a failed transfer: which hop failed (the proxy or the server), where, and why.

#include <curl/curl.h>

#include <cstdint>
#include <string>

struct TCurlFailure {
  CURLcode Code = CURLE_OK;
  std::string Detail;             // curl's error buffer, already free of credentials
  std::string Url;                // the request URL without user information
  std::string Target;             // host:port of the server
  std::string Proxy;              // host:port of the proxy; empty for a direct connection
  bool Tunnel = false;            // through the proxy by a CONNECT tunnel (an HTTPS request)
  long ConnectStatus = 0;         // the proxy's answer to CONNECT; 0 when there was none
  long RequestStatus = 0;         // a proxy's 407 to a request it was to forward without a tunnel
  std::string ProxyReason;        // the reason phrase of either, already on one line and cut short
  std::int64_t ResponseLimit = 0; // set when the transfer stopped because the body grew past it
  int OsError = 0;                // errno of a failed connect (CURLINFO_OS_ERRNO); 0 when none
};

// True when the proxy answered CONNECT with anything but 2xx: the proxy refused, not the server.
bool ProxyRefusedTunnel(const TCurlFailure& AFailure);

std::string DescribeCurlFailure(const TCurlFailure& AFailure);
