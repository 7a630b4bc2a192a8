#pragma once
// A failed libcurl transfer: what failed and where (host, proxy), never a credential.

#include "platform/rtl/SysUtils.h"

#include <curl/curl.h>

class ECurlError : public Exception {
public:
  ECurlError(CURLcode ACode, const std::string& AMessage, long AProxyStatus = 0);

  CURLcode Code() const { return FCode; }
  // The status of a proxy's refusal (a non-2xx answer to CONNECT, a 407 to a forwarded request); 0 when
  // no proxy refused.
  long ProxyStatus() const { return FProxyStatus; }

private:
  CURLcode FCode;
  long FProxyStatus;
};
