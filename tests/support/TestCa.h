#pragma once
// A certificate authority made when a test starts, with a server certificate for 127.0.0.1 and
// localhost, in a temporary directory that is removed with it. Nothing is ever committed, so nothing
// expires.

#include <string>

class TTestCa {
public:
  TTestCa();
  ~TTestCa();
  TTestCa(const TTestCa&) = delete;
  TTestCa& operator=(const TTestCa&) = delete;

  const std::string& Dir() const { return FDir; }
  std::string CaFile() const { return FDir + "/ca.pem"; }
  // The CA as a hashed certificate directory (for SSL_CERT_DIR).
  std::string CaDir() const { return FDir + "/certs"; }
  std::string ServerCertFile() const { return FDir + "/server-cert.pem"; }
  std::string ServerKeyFile() const { return FDir + "/server-key.pem"; }

private:
  std::string FDir;
};
