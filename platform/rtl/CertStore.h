#pragma once
// The certificates that every TLS connection of the process is verified against, on every stack. The
// OpenSSL variables are read as OpenSSL reads them: SSL_CERT_FILE, where set, names the file in place
// of the system's bundle, and SSL_CERT_DIR the directories in place of the system's; a variable that is
// set but empty names none. A corporate inspection CA or a test CA is thus added without code.
//
// A named store that is missing or holds no certificate still lets a connection be made (OpenSSL
// passes over such a file without a word), or makes it fail before the handshake (libcurl refuses a
// file it cannot load): either way the certificate error says what is wrong with the store.

#include <string>

struct TCertStore {
  std::string File;       // whose certificates are trusted; empty: no file
  std::string Dirs;       // where certificates are looked up by hashed name, separated by ':'; empty: none
  bool FileNamed = false; // File is SSL_CERT_FILE's value, not the system's bundle
  bool DirsNamed = false; // Dirs is SSL_CERT_DIR's value, not the system's directory
  // Path, device, inode, size and change times of the file and of each directory as they are now:
  // two stores with the same identity were read from the same bytes.
  std::string Identity;

  friend bool operator==(const TCertStore&, const TCertStore&) = default;
};

// Reads the variables and the state of the files they name (or of the system's), anew on every call,
// so that a changed variable or a replaced file applies to the next connection.
TCertStore CertStoreFromEnvironment();

// What is wrong with the store that the variables name: "SSL_CERT_FILE names '/x', which does not
// exist"; several findings joined by "; "; empty when nothing is known wrong or nothing is named. Reads
// the named file to count its certificates: meant for the moment a certificate error is told.
std::string CertStoreProblems(const TCertStore& AStore);
