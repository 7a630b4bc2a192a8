#include "platform/synapse/SSLOpenSSL.h"

#include "platform/synapse/ESynapseError.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <atomic>

namespace {

std::atomic<bool> GLoaded{false};

} // namespace

std::unique_ptr<boost::asio::ssl::context> TSSLOpenSSL::CreateClientContext() const
{
  auto lContext = std::make_unique<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
  SSL_CTX* lNative = lContext->native_handle();
  // SSL_CERT_FILE and SSL_CERT_DIR, where set, name the store in place of the system's.
  if (SSL_CTX_set_min_proto_version(lNative, TLS1_2_VERSION) != 1 || SSL_CTX_set_default_verify_paths(lNative) != 1)
    throw ESynapseError(TSynaFailure::Setup, "The certificate store could not be loaded");
  SSL_CTX_set_verify(lNative, SSL_VERIFY_PEER, nullptr);
  return lContext;
}

bool InitSSLInterface()
{
  if (!GLoaded)
    GLoaded = OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) == 1;
  return GLoaded;
}

bool IsSSLloaded()
{
  return GLoaded;
}
