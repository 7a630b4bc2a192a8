/*
 * Describes where OpenSSL looks for trusted certificates: the file and directory list named by
 * SSL_CERT_FILE and SSL_CERT_DIR, or OpenSSL's defaults when a variable is unset.
 * CertStoreFromEnvironment also records whether each variable was set, plus an identity string of
 * stat data for the file and each directory. CertStoreProblems checks only paths a variable named
 * and joins the reasons with '; ', each prefixed by its variable.
 */
#include "platform/rtl/CertStore.h"

#include "platform/rtl/Owned.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

std::optional<std::string> Variable(const char* AName)
{
  const char* lValue = std::getenv(AName);
  // Unset gives no value, while a variable set to nothing gives an empty string, which later
  // counts as named.
  return lValue ? std::optional<std::string>(lValue) : std::nullopt;
}

// OpenSSL reads a list of directories separated by ':' and passes over empty entries.
std::vector<std::string> DirsOf(const std::string& AList)
{
  std::vector<std::string> lDirs;
  std::size_t lStart = 0;
  for (;;) {
    const std::size_t lEnd = AList.find(':', lStart);
    // For "a::b:" this yields "a" and "b": the first test skips the empty entry between the
    // colons, the second skips the trailing one; an empty list yields nothing.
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
  // A path that cannot be stat'ed still contributes its path and errno, so a path that appears or
  // vanishes changes the identity.
  if (::stat(APath.c_str(), &lStat) != 0)
    return APath + '|' + std::to_string(errno) + '\n';
  const auto lTime = [](const timespec& ATime) {
    return std::to_string(ATime.tv_sec) + '.' + std::to_string(ATime.tv_nsec);
  };
  // Device, inode, size and both times in nanoseconds change when the file is replaced, rewritten
  // or has its metadata altered.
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
  if (::access(APath.c_str(), ADirectory ? R_OK | X_OK : R_OK) != 0)
    return "names '" + APath + "', which cannot be read: " + std::strerror(errno);
  return {};
}

void FreeInfos(STACK_OF(X509_INFO) * AInfos)
{
  sk_X509_INFO_pop_free(AInfos, X509_INFO_free);
}

// Why OpenSSL's file loader takes no certificate from APath; empty when it takes one. It reads PEM, and
// takes nothing from a file with a damaged entry.
std::string WhyNoCertificateIn(const std::string& APath)
{
  const TOwned<BIO, BIO_free> lFile(BIO_new_file(APath.c_str(), "r"));
  if (!lFile) {
    ERR_clear_error();
    return "cannot be read";
  }
  // The reason is peeked before the queue is cleared; a null result means the file held an entry
  // that did not parse.
  const TOwned<STACK_OF(X509_INFO), FreeInfos> lInfos(PEM_X509_INFO_read_bio(lFile.get(), nullptr, nullptr, nullptr));
  const char* lReason = ERR_reason_error_string(ERR_peek_error());
  ERR_clear_error();
  if (!lInfos)
    return "holds a damaged entry (" + std::string(lReason ? lReason : "unknown") +
           "): none of its certificates is trusted";
  // Any entry with a certificate suffices; a file of only keys or revocation lists holds none.
  for (int i = 0; i < sk_X509_INFO_num(lInfos.get()); ++i)
    if (sk_X509_INFO_value(lInfos.get(), i)->x509)
      return {};
  return "holds no certificate";
}

// OpenSSL finds a certificate in a directory only under the hash of its subject: "1a2b3c4d.0".
bool IsHashedName(const std::string& AName)
{
  const std::size_t lDot = AName.find('.');
  // Exactly eight hexadecimal characters before the first dot and at least one decimal digit after
  // it: "1a2b3c4d.0" passes, "1a2b3c4d." and "abc.0" fail.
  if (lDot != 8 || lDot + 1 == AName.size())
    return false;
  for (std::size_t i = 0; i < AName.size(); ++i)
    if (i != lDot && !(i < lDot ? std::isxdigit(static_cast<unsigned char>(AName[i]))
                                : std::isdigit(static_cast<unsigned char>(AName[i]))))
      return false;
  return true;
}

bool HoldsHashedName(const std::string& ADir)
{
  std::error_code lError;
  // With the error_code form, a directory that cannot be listed gives no entries and so false,
  // instead of throwing.
  for (const auto& lEntry : std::filesystem::directory_iterator(ADir, lError))
    if (IsHashedName(lEntry.path().filename().string()))
      return true;
  return false;
}

std::string FileProblem(const std::string& AFile)
{
  if (std::string lMissing = Missing(AFile, false); !lMissing.empty())
    return lMissing;
  const std::string lNoCertificate = WhyNoCertificateIn(AFile);
  return lNoCertificate.empty() ? std::string() : "names '" + AFile + "', which " + lNoCertificate;
}

std::string DirProblem(const std::string& ADir)
{
  std::string lProblem = Missing(ADir, true);
  // Only a directory that exists and can be read is searched for hashed names.
  if (lProblem.empty() && !HoldsHashedName(ADir))
    lProblem = "names '" + ADir + "', which holds no certificate under a hashed name (openssl rehash makes them)";
  return lProblem;
}

void Add(std::string& AProblems, const std::string& AVariable, const std::string& AProblem)
{
  if (!AProblem.empty())
    AProblems += (AProblems.empty() ? "" : "; ") + AVariable + " " + AProblem;
}

} // namespace

TCertStore CertStoreFromEnvironment()
{
  const std::optional<std::string> lFile = Variable("SSL_CERT_FILE");
  const std::optional<std::string> lDirs = Variable("SSL_CERT_DIR");
  // The Named flags keep whether each variable was set, since after the fallback the paths alone
  // do not show it.
  TCertStore lStore{lFile.value_or(X509_get_default_cert_file()),
                    lDirs.value_or(X509_get_default_cert_dir()),
                    lFile.has_value(),
                    lDirs.has_value(),
                    {}};
  if (!lStore.File.empty())
    lStore.Identity = IdentityOf(lStore.File);
  for (const std::string& lDir : DirsOf(lStore.Dirs))
    lStore.Identity += IdentityOf(lDir);
  return lStore;
}

std::string CertStoreProblems(const TCertStore& AStore)
{
  std::string lProblems;
  if (AStore.FileNamed)
    Add(lProblems, "SSL_CERT_FILE", FileProblem(AStore.File));
  // An empty SSL_CERT_DIR is reported here, because DirsOf yields no entry to check for it.
  if (AStore.DirsNamed && AStore.Dirs.empty())
    Add(lProblems, "SSL_CERT_DIR", "is set but empty");
  if (AStore.DirsNamed)
    for (const std::string& lDir : DirsOf(AStore.Dirs))
      Add(lProblems, "SSL_CERT_DIR", DirProblem(lDir));
  return lProblems;
}
