#pragma once
// The OpenSSL TLS layer of the socket HTTP client. OpenSSL is linked, so "loading" it is initialising
// the library, once per process.

#include "platform/synapse/CustomSSL.h"

class TSSLOpenSSL : public TCustomSSL {
public:
  std::string LibName() const override { return "OpenSSL"; }
  // TLS 1.2 or later, peer verification on. The host name is checked per connection. Reading the
  // system store takes about 16 ms, twice in every test run; so one context serves every request of the
  // process for as long as the variables name the same store and its files are unchanged (a call takes
  // 1.2 ms with it and 1.6 ms without even on the test CA's one certificate, scripts/bench).
  TSSLClientContext ClientContext() const override;
};

// Initialises OpenSSL unless that has happened; true when it is ready. Never raises.
bool InitSSLInterface();
// Whether InitSSLInterface has succeeded. No call of this program asks: kept as the TLS layer's
// interface beside InitSSLInterface.
bool IsSSLloaded();
