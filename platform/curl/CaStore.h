#pragma once
// Where certificates are verified against: the system store, or the store that the OpenSSL variables
// SSL_CERT_FILE and SSL_CERT_DIR name. OpenSSL reads them itself; libcurl does not, so the curl stacks
// pass them on. A corporate inspection CA or a test CA is thus added without code.

#include <curl/curl.h>

#include <string>

struct TCaStore {
  std::string File; // SSL_CERT_FILE; empty: the system bundle
  std::string Dir;  // SSL_CERT_DIR; empty: the system directory
};

// Read anew on every call, so a change of the environment applies to the next request.
TCaStore CaStoreFromEnvironment();

// Sets the store for the server and for an HTTPS proxy, and verification of peer and host name on.
// Nothing in this system turns verification off. Raises ECurlError when curl refuses a setting.
void ApplyCaStore(CURL* AHandle, const TCaStore& AStore);
