#pragma once
// Certificate stores named by SSL_CERT_FILE and SSL_CERT_DIR, each with what every stack makes of it
// against the test server: its certificate trusted, or a certificate error that explains the store in
// the same words on every stack.

#include "tests/support/Environment.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestCa.h"

#include <optional>
#include <string>
#include <vector>

struct TCertStoreCase {
  const char* Name;
  std::optional<std::string> File; // SSL_CERT_FILE; unset when none
  std::optional<std::string> Dir;  // SSL_CERT_DIR; unset when none
  // What the certificate error says of the store, in parentheses at its end; empty: the server is trusted.
  std::string Explanation;
};

// Made in ATemp; ACa is the test server's CA.
std::vector<TCertStoreCase> CertStoreCases(const TTempDir& ATemp, const TTestCa& ACa);

// The cases of a bad file named by SSL_CERT_FILE, with SSL_CERT_DIR unset.
std::vector<TCertStoreCase> BadCertFiles(const TTempDir& ATemp, const TTestCa& ACa);

// Sets or unsets the two variables as ACase has them.
void NameStore(TScopedEnvironment& AEnvironment, const TCertStoreCase& ACase);
