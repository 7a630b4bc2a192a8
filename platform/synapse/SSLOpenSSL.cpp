#include "platform/synapse/SSLOpenSSL.h"

#include "platform/synapse/ESynapseError.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <atomic>
#include <mutex>

namespace {

// Whether OpenSSL has been initialised in this process.
std::atomic<bool>& Loaded()
{
  static std::atomic<bool> lLoaded{false};
  return lLoaded;
}

struct TContextCache {
  std::mutex Lock;
  TSSLClientContext Client; // no context until the first is made
};

TContextCache& ContextCache()
{
  static TContextCache lCache;
  return lCache;
}

// The file is read now; the directories are read as certificates are looked for. A file that cannot be
// read adds nothing and keeps no connection from being tried, as when OpenSSL reads the variables
// itself: the certificate error then says why.
bool LoadStore(SSL_CTX* AContext, const TCertStore& AStore)
{
  if (!AStore.File.empty() && SSL_CTX_load_verify_file(AContext, AStore.File.c_str()) != 1)
    ERR_clear_error();
  return AStore.Dirs.empty() || SSL_CTX_load_verify_dir(AContext, AStore.Dirs.c_str()) == 1;
}

TSSLClientContext NewClientContext(const TCertStore& AStore)
{
  auto lContext = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
  SSL_CTX* lNative = lContext->native_handle();
  if (SSL_CTX_set_min_proto_version(lNative, TLS1_2_VERSION) != 1 || !LoadStore(lNative, AStore))
    throw ESynapseError(TSynaFailure::Setup, "The certificate store could not be loaded");
  SSL_CTX_set_verify(lNative, SSL_VERIFY_PEER, nullptr);
  return {std::move(lContext), AStore};
}

} // namespace

TSSLClientContext TSSLOpenSSL::ClientContext() const
{
  const TCertStore lStore = CertStoreFromEnvironment();
  TContextCache& lCache = ContextCache();
  std::lock_guard lGuard(lCache.Lock);
  if (!lCache.Client.Context || lCache.Client.Store != lStore)
    lCache.Client = NewClientContext(lStore);
  return lCache.Client;
}

bool InitSSLInterface()
{
  std::atomic<bool>& lLoaded = Loaded();
  if (!lLoaded)
    lLoaded = OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) == 1;
  return lLoaded;
}

bool IsSSLloaded()
{
  return Loaded();
}
