#pragma once
// Where the OpenSSL TLS layer reads the certificates it trusts: the file and the directories that
// SSL_CERT_FILE and SSL_CERT_DIR name, or the system's where they are not set. OpenSSL passes over a
// named store that is missing or empty without a word (and still asks the system directory), so what
// is wrong with a named store is found here, to be told with a certificate error.

#include <cstddef>
#include <optional>
#include <string>

struct TSSLCertStore {
  // The variables' values; none when a variable is not set.
  std::optional<std::string> File;
  std::optional<std::string> Dir; // directories separated by ':'
  // Path, device, inode, size and change times of the file and of each directory as they are now:
  // two stores with the same identity were read from the same bytes.
  std::string Identity;

  friend bool operator==(const TSSLCertStore&, const TSSLCertStore&) = default;
};

// Reads the variables and the state of the files they name (or of the system's), anew on every call.
TSSLCertStore CertStoreFromEnvironment();

// What is wrong with the store that the variables name: "SSL_CERT_FILE names '/x', which does not
// exist"; several findings joined by "; "; empty when nothing is known wrong (or nothing is named).
// ACertificatesFromFile: how many certificates OpenSSL took from the file.
std::string CertStoreProblems(const TSSLCertStore& AStore, std::size_t ACertificatesFromFile);
