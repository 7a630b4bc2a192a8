/*
 * Holds the process-wide TLS layer behind a mutex. SSLImplementation returns a shared pointer
 * copy, so a client keeps the layer it got even if SetSSLImplementation replaces it meanwhile.
 */
#include "platform/synapse/CustomSSL.h"

#include "platform/synapse/ESynapseError.h"

#include <mutex>

namespace {

struct TImplementation {
  std::mutex Lock;
  // Starts as TSSLNone, so Current is never null and callers need no check.
  std::shared_ptr<const TCustomSSL> Current = std::make_shared<TSSLNone>();
};

TImplementation& Implementation()
{
  // A function-local static is built on first use, and C++ makes that initialisation thread-safe.
  static TImplementation lImplementation;
  return lImplementation;
}

} // namespace

TSSLClientContext TSSLNone::ClientContext() const
{
  throw ESynapseError(TSynaFailure::Setup,
                      "no TLS layer is installed (the socket HTTP client's TLS layer is \"none\")");
}

std::shared_ptr<const TCustomSSL> SSLImplementation()
{
  std::lock_guard lGuard(Implementation().Lock);
  return Implementation().Current;
}

void SetSSLImplementation(std::shared_ptr<const TCustomSSL> AImplementation)
{
  // The null test comes before the lock, so Current can never become null.
  if (!AImplementation)
    throw Exception("The socket HTTP client's TLS layer cannot be unset");
  std::lock_guard lGuard(Implementation().Lock);
  Implementation().Current = std::move(AImplementation);
}
