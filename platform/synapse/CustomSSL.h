#pragma once
// The socket HTTP client's process-wide TLS layer. It is "none" from start-up: an HTTPS request then
// fails with a clear error. Installing the OpenSSL layer (SSLOpenSSL.h) changes it for every client
// that sends afterwards, for the rest of the process.

#include <boost/asio/ssl/context.hpp>

#include <memory>
#include <string>

class TCustomSSL {
public:
  virtual ~TCustomSSL() = default;

  // The layer's name for error texts ("none", "OpenSSL").
  virtual std::string LibName() const = 0;
  // A client context that verifies the server's certificate chain against the system store (or the
  // store that SSL_CERT_FILE and SSL_CERT_DIR name). Raises ESynapseError (Setup) when the layer does
  // no TLS or the store cannot be loaded.
  virtual std::unique_ptr<boost::asio::ssl::context> CreateClientContext() const = 0;
};

// The layer without TLS.
class TSSLNone : public TCustomSSL {
public:
  std::string LibName() const override { return "none"; }
  std::unique_ptr<boost::asio::ssl::context> CreateClientContext() const override;
};

// The layer that clients use when they send; TSSLNone until another is set.
std::shared_ptr<const TCustomSSL> SSLImplementation();
// Raises Exception for nullptr.
void SetSSLImplementation(std::shared_ptr<const TCustomSSL> AImplementation);
