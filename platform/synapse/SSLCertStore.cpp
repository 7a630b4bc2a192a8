/*
 * Finds out which certificate file and directories OpenSSL will trust and whether the ones the
 * environment names can serve. CertStoreFromEnvironment reads SSL_CERT_FILE and SSL_CERT_DIR,
 * falling back to OpenSSL's compiled-in defaults where they are unset. It stats the file and each
 * listed directory into an Identity string, so two stores compare equal only while nothing about
 * those paths has changed. CertStoreProblems checks only the paths a variable actually names. It
 * puts every finding into one message.
 */
#include "platform/synapse/SSLCertStore.h"

#include <openssl/x509.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

std::optional<std::string> Variable(const char* AName)
{
  const char* lValue = std::getenv(AName);
  return lValue ? std::optional<std::string>(lValue) : std::nullopt;
}

// OpenSSL reads a list of directories separated by ':' and passes over empty entries.
std::vector<std::string> DirsOf(const std::string& AList)
{
  // Example: "a::b" gives "a", skips the empty entry between the colons, then gives "b". "" and a
  // trailing ':' add nothing.
  std::vector<std::string> lDirs;
  std::size_t lStart = 0;
  for (;;) {
    const std::size_t lEnd = AList.find(':', lStart);
    // An empty entry is either two adjacent colons (lEnd == lStart) or nothing after the last
    // colon (lStart at the end).
    if (lEnd != lStart && lStart != AList.size())
      lDirs.push_back(AList.substr(lStart, lEnd - lStart));
    if (lEnd == std::string::npos)
      return lDirs;
    lStart = lEnd + 1;
  }
}

std::string IdentityOf(const std::string& APath)
{
  struct stat lStat;
  if (::stat(APath.c_str(), &lStat) != 0)
    return APath + '|' + std::to_string(errno) + '\n';
  const auto lTime = [](const timespec& ATime) { return std::to_string(ATime.tv_sec) + '.' + std::to_string(ATime.tv_nsec); };
  // Entries end in '\n', so the file and directory identities stay apart when they are joined in
  // CertStoreFromEnvironment.
  return APath + '|' + std::to_string(lStat.st_dev) + '|' + std::to_string(lStat.st_ino) + '|' +
         std::to_string(lStat.st_size) + '|' + lTime(lStat.st_mtim) + '|' + lTime(lStat.st_ctim) + '\n';
}

// Why a path that a variable names cannot serve as its store; empty when it exists as it must.
std::string Missing(const std::string& APath, bool ADirectory)
{
  if (APath.empty())
    return "is set but empty";
  struct stat lStat;
  if (::stat(APath.c_str(), &lStat) != 0)
    return "names '" + APath + "', which " +
           (errno == ENOENT || errno == ENOTDIR ? std::string("does not exist")
                                                : "cannot be read: " + std::string(std::strerror(errno)));
  if (ADirectory != S_ISDIR(lStat.st_mode))
    return "names '" + APath + "', which is not a " + (ADirectory ? "directory" : "file");
  // A directory needs read and search permission so its entries can be listed and its files
  // opened.
  if (::access(APath.c_str(), ADirectory ? R_OK | X_OK : R_OK) != 0)
    return "names '" + APath + "', which cannot be read: " + std::strerror(errno);
  return {};
}

// OpenSSL finds a certificate in a directory only under the hash of its subject: "1a2b3c4d.0".
bool IsHashedName(const std::string& AName)
{
  const std::size_t lDot = AName.find('.');
  // The name needs exactly eight characters before the first dot and something after it. For
  // example, "1a2b3c4d." and "abc.0" fail.
  if (lDot != 8 || lDot + 1 == AName.size())
    return false;
  // Before the dot every character must be hex and after it every character a decimal digit. A
  // second dot therefore fails, as in "1a2b3c4d.0.pem".
  for (std::size_t i = 0; i < AName.size(); ++i)
    if (i != lDot && !(i < lDot ? std::isxdigit(static_cast<unsigned char>(AName[i]))
                                : std::isdigit(static_cast<unsigned char>(AName[i]))))
      return false;
  return true;
}

bool HoldsHashedName(const std::string& ADir)
{
  std::error_code lError;
  // When the directory cannot be listed, lError is set and the iterator starts at its end. The
  // directory then counts as holding no hashed name.
  for (const auto& lEntry : std::filesystem::directory_iterator(ADir, lError))
    if (IsHashedName(lEntry.path().filename().string()))
      return true;
  return false;
}

void Add(std::string& AProblems, const std::string& AProblem)
{
  AProblems += (AProblems.empty() ? "" : "; ") + AProblem;
}

} // namespace

TSSLCertStore CertStoreFromEnvironment()
{
  // Identity is left empty here and filled in from whichever paths OpenSSL will actually read.
  TSSLCertStore lStore{Variable("SSL_CERT_FILE"), Variable("SSL_CERT_DIR"), {}};
  lStore.Identity = IdentityOf(lStore.File.value_or(X509_get_default_cert_file()));
  for (const std::string& lDir : DirsOf(lStore.Dir.value_or(X509_get_default_cert_dir())))
    lStore.Identity += IdentityOf(lDir);
  return lStore;
}

std::string CertStoreProblems(const TSSLCertStore& AStore, std::size_t ACertificatesFromFile)
{
  std::string lProblems;
  if (AStore.File) {
    std::string lProblem = Missing(*AStore.File, false);
    // A file that exists and is readable is still reported when OpenSSL took no certificate from
    // it.
    if (lProblem.empty() && ACertificatesFromFile == 0)
      lProblem = "names '" + *AStore.File + "', which holds no certificate";
    if (!lProblem.empty())
      Add(lProblems, "SSL_CERT_FILE " + lProblem);
  }
  // DirsOf("") yields no directory, so an empty SSL_CERT_DIR is reported on its own.
  if (AStore.Dir && AStore.Dir->empty())
    Add(lProblems, "SSL_CERT_DIR is set but empty");
  if (AStore.Dir)
    for (const std::string& lDir : DirsOf(*AStore.Dir)) {
      std::string lProblem = Missing(lDir, true);
      if (lProblem.empty() && !HoldsHashedName(lDir))
        lProblem = "names '" + lDir + "', which holds no certificate under a hashed name (openssl rehash makes them)";
      if (!lProblem.empty())
        Add(lProblems, "SSL_CERT_DIR " + lProblem);
    }
  return lProblems;
}
