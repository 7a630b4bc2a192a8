/*
 * Checks CertStoreProblems, which gathers what is wrong with the file and directories named by
 * SSL_CERT_FILE and SSL_CERT_DIR into one message. Also checks CertStoreFromEnvironment, which
 * reads those variables into a TSSLCertStore. Each problem case fills the store's File and Dir
 * inside a fresh temporary directory and passes the number of certificates read from the file. The
 * message is then compared after the directory's path is put in place of <temp>. An empty message
 * means nothing is wrong, and several problems are joined with a semicolon.
 */
#include "platform/synapse/SSLCertStore.h"

#include "tests/support/Environment.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestCa.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

struct TProblemCase {
  const char* Name;
  // Makes the store in the directory; AFile and ADir are the variables' values (unset when empty).
  std::function<void(const TTempDir& ATemp, std::optional<std::string>& AFile, std::optional<std::string>& ADir)> Make;
  // Passed to CertStoreProblems as the number of certificates already read from the file.
  // FileWithCertificates writes only x yet expects no problem because this count is 3, while an
  // empty file with 0 is reported as holding none.
  std::size_t CertificatesFromFile;
  const char* Expected; // "<temp>" stands for the directory's path
};

void PrintTo(const TProblemCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class SSLCertStoreProblems : public testing::TestWithParam<TProblemCase> {};

TEST_P(SSLCertStoreProblems, NameWhatIsWrongWithANamedStore)
{
  const TTempDir lTemp;
  TSSLCertStore lStore;
  // The store is filled directly, so these cases do not touch the process environment.
  GetParam().Make(lTemp, lStore.File, lStore.Dir);
  std::string lExpected = GetParam().Expected;
  // Replaces every <temp>, six characters each, since BothWrong names the directory twice.
  for (std::size_t lAt; (lAt = lExpected.find("<temp>")) != std::string::npos;)
    lExpected.replace(lAt, 6, lTemp.Path());
  EXPECT_EQ(CertStoreProblems(lStore, GetParam().CertificatesFromFile), lExpected);
}

// Creates certs holding one file whose name has the form that openssl rehash gives: eight hex
// digits, a dot and a digit.
void HashedDir(const TTempDir& ATemp)
{
  std::filesystem::create_directory(ATemp.File("certs"));
  ATemp.WriteFile("certs/1a2b3c4d.0", "a certificate");
}

// In ListWithOneMissingDirectory the empty entries between and after the colons raise nothing, and
// only the missing gone is named. DirectoryWithoutHashedNames fails because neither ca.pem nor a
// name ending in .pem has the hashed form.
INSTANTIATE_TEST_SUITE_P(
    Stores, SSLCertStoreProblems,
    testing::Values(
        TProblemCase{"NothingNamed", [](auto&, auto&, auto&) {}, 0, ""},
        TProblemCase{"FileWithCertificates", [](auto& T, auto& F, auto&) { F = T.WriteFile("ca.pem", "x"); }, 3, ""},
        TProblemCase{"MissingFile", [](auto& T, auto& F, auto&) { F = T.File("ca.pem"); }, 0,
                     "SSL_CERT_FILE names '<temp>/ca.pem', which does not exist"},
        TProblemCase{"FileInMissingDirectory", [](auto& T, auto& F, auto&) { F = T.File("none/ca.pem"); }, 0,
                     "SSL_CERT_FILE names '<temp>/none/ca.pem', which does not exist"},
        TProblemCase{"FileWithoutCertificate", [](auto& T, auto& F, auto&) { F = T.WriteFile("ca.pem", ""); }, 0,
                     "SSL_CERT_FILE names '<temp>/ca.pem', which holds no certificate"},
        TProblemCase{"DirectoryAsFile", [](auto& T, auto& F, auto&) { F = T.Path(); }, 0,
                     "SSL_CERT_FILE names '<temp>', which is not a file"},
        TProblemCase{"EmptyFileVariable", [](auto&, auto& F, auto&) { F = ""; }, 0, "SSL_CERT_FILE is set but empty"},
        TProblemCase{"HashedDirectory",
                     [](auto& T, auto&, auto& D) {
                       HashedDir(T);
                       D = T.File("certs");
                     },
                     0, ""},
        TProblemCase{"MissingDirectory", [](auto& T, auto&, auto& D) { D = T.File("certs"); }, 0,
                     "SSL_CERT_DIR names '<temp>/certs', which does not exist"},
        TProblemCase{"DirectoryWithoutHashedNames",
                     [](auto& T, auto&, auto& D) {
                       D = T.Path();
                       T.WriteFile("ca.pem", "a certificate");
                       T.WriteFile("1a2b3c4d.pem", "a certificate");
                     },
                     0,
                     "SSL_CERT_DIR names '<temp>', which holds no certificate under a hashed name (openssl rehash "
                     "makes them)"},
        TProblemCase{"ListWithOneMissingDirectory",
                     [](auto& T, auto&, auto& D) {
                       HashedDir(T);
                       D = T.File("certs") + "::" + T.File("gone") + ":";
                     },
                     0, "SSL_CERT_DIR names '<temp>/gone', which does not exist"},
        TProblemCase{"EmptyDirVariable", [](auto&, auto&, auto& D) { D = ""; }, 0, "SSL_CERT_DIR is set but empty"},
        TProblemCase{"BothWrong",
                     [](auto& T, auto& F, auto& D) {
                       F = T.File("ca.pem");
                       D = T.File("certs");
                     },
                     0,
                     "SSL_CERT_FILE names '<temp>/ca.pem', which does not exist; SSL_CERT_DIR names "
                     "'<temp>/certs', which does not exist"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(CertStoreFromEnvironment, ReadsTheVariablesAndTellsARewrittenFileApart)
{
  const TTempDir lTemp;
  TScopedEnvironment lEnvironment;
  const std::string lFile = lTemp.WriteFile("ca.pem", "first");
  lEnvironment.Set("SSL_CERT_FILE", lFile);
  lEnvironment.Unset("SSL_CERT_DIR");
  const TSSLCertStore lFirst = CertStoreFromEnvironment();
  EXPECT_EQ(lFirst.File, lFile);
  EXPECT_EQ(lFirst.Dir, std::nullopt);
  // Reading the same unchanged variables and file again gives an equal store.
  EXPECT_EQ(CertStoreFromEnvironment(), lFirst);

  // Replaced as package tools replace it (written beside it, renamed over it): same path, same size,
  // another store.
  std::filesystem::rename(lTemp.WriteFile("ca.pem.new", "other"), lFile);
  // Both contents are five bytes long, so the store must tell the two files apart by more than
  // path and size.
  EXPECT_NE(CertStoreFromEnvironment(), lFirst);

  lEnvironment.Set("SSL_CERT_DIR", lTemp.Path());
  // Once SSL_CERT_DIR is set, Dir holds its value as given.
  EXPECT_EQ(CertStoreFromEnvironment().Dir, lTemp.Path());
}

} // namespace
