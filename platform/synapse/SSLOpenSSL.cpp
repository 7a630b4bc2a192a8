#include "platform/synapse/SSLOpenSSL.h"

#include "platform/synapse/ESynapseError.h"
#include "platform/synapse/SSLCertStore.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <atomic>
#include <mutex>
#include <optional>

namespace {

std::atomic<bool> GLoaded{false};

struct TContextCache {
  std::mutex Lock;
  std::optional<TSSLCertStore> Store;
  TSSLClientContext Client;
};

TContextCache& ContextCache()
{
  static TContextCache lCache;
  return lCache;
}

std::size_t CertificatesIn(SSL_CTX* AContext)
{
  const STACK_OF(X509_OBJECT)* lObjects = X509_STORE_get0_objects(SSL_CTX_get_cert_store(AContext));
  std::size_t lCount = 0;
  for (int i = 0; i < sk_X509_OBJECT_num(lObjects); ++i)
    if (X509_OBJECT_get_type(sk_X509_OBJECT_value(lObjects, i)) == X509_LU_X509)
      ++lCount;
  return lCount;
}

TSSLClientContext NewClientContext(const TSSLCertStore& AStore)
{
  auto lContext = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
  SSL_CTX* lNative = lContext->native_handle();
  // SSL_CERT_FILE and SSL_CERT_DIR, where set, name the store in place of the system's. The file is read
  // now; the directories are read as certificates are looked for, so no certificate of theirs is
  // counted here.
  if (SSL_CTX_set_min_proto_version(lNative, TLS1_2_VERSION) != 1 || SSL_CTX_set_default_verify_paths(lNative) != 1)
    throw ESynapseError(TSynaFailure::Setup, "The certificate store could not be loaded");
  SSL_CTX_set_verify(lNative, SSL_VERIFY_PEER, nullptr);
  return {std::move(lContext), CertStoreProblems(AStore, CertificatesIn(lNative))};
}

} // namespace

TSSLClientContext TSSLOpenSSL::ClientContext() const
{
  TSSLCertStore lStore = CertStoreFromEnvironment();
  TContextCache& lCache = ContextCache();
  std::lock_guard lGuard(lCache.Lock);
  if (lCache.Store != lStore) {
    lCache.Client = NewClientContext(lStore);
    lCache.Store = std::move(lStore);
  }
  return lCache.Client;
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
