#pragma once
// A failed request of the socket HTTP client: what failed and where (the server or the proxy), never
// a credential.

#include "platform/rtl/SysUtils.h"

enum class TSynaFailure {
  Setup,        // the request cannot be made as set (URL, proxy address, TLS layer)
  Resolve,      // a host name could not be resolved
  Connect,      // no connection could be made
  Tls,          // the TLS handshake failed
  Certificate,  // the peer's certificate or host name could not be verified
  ProxyRefused, // the proxy answered CONNECT (or a request through it) with a refusal
  Timeout,      // the connect or the request timeout ran out
  Transfer,     // the connection broke, or the answer was not HTTP or ended early
  Content,      // the answer exceeds a limit (header section, chunk-size line, body) or cannot be decoded
};

class ESynapseError : public Exception {
public:
  ESynapseError(TSynaFailure AFailure, const std::string& AMessage, int AProxyStatus = 0);

  TSynaFailure Failure() const { return FFailure; }
  // The status of a proxy's refusal; 0 when no proxy refused.
  int ProxyStatus() const { return FProxyStatus; }

private:
  TSynaFailure FFailure;
  int FProxyStatus;
};
