#pragma once
// The socket HTTP client's process-wide TLS layer. It is "none" from start-up: an HTTPS request then
// fails with a clear error. Installing the OpenSSL layer (SSLOpenSSL.h) changes it for every client
// that sends afterwards, for the rest of the process.

#include "platform/rtl/CertStore.h"

#include <boost/asio/ssl/context.hpp>

#include <memory>
#include <string>

// What a client's TLS connections are made with. The context may be shared by every connection of the
// process and is never changed once handed out: what differs per connection (the name sent and
// checked) is set on the connection's own TLS object.
struct TSSLClientContext {
  std::shared_ptr<boost::asio::ssl::context> Context;
  // The certificate store the context trusts, for what a certificate error says about it.
  TCertStore Store;
};

class TCustomSSL {
public:
  virtual ~TCustomSSL() = default;

  // The layer's name for error texts ("none", "OpenSSL").
  virtual std::string LibName() const = 0;
  // A client context that verifies the server's certificate chain against the store of CertStore.h.
  // Raises ESynapseError (Setup) when the layer does no TLS or the store cannot be loaded. Safe to call
  // from several threads at once.
  virtual TSSLClientContext ClientContext() const = 0;
};

// The layer without TLS.
class TSSLNone : public TCustomSSL {
public:
  std::string LibName() const override { return "none"; }
  TSSLClientContext ClientContext() const override;
};

// The layer that clients use when they send; TSSLNone until another is set.
std::shared_ptr<const TCustomSSL> SSLImplementation();
// Raises Exception for nullptr.
void SetSSLImplementation(std::shared_ptr<const TCustomSSL> AImplementation);
