#include "platform/rtl/CertStore.h"

#include "tests/support/CertStoreCases.h"
#include "tests/support/Environment.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestCa.h"

#include <gtest/gtest.h>
#include <openssl/x509.h>

#include <filesystem>
#include <functional>
#include <optional>

void PrintTo(const TCertStore& AStore, std::ostream* AStream)
{
  *AStream << "{File '" << AStore.File << "'" << (AStore.FileNamed ? " named" : "") << ", Dirs '" << AStore.Dirs << "'"
           << (AStore.DirsNamed ? " named" : "") << "}";
}

namespace {

struct TReadCase {
  const char* Name;
  std::optional<std::string> FileVariable; // unset when none
  std::optional<std::string> DirVariable;
  TCertStore Expected; // without its identity
};

void PrintTo(const TReadCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class CertStoreRead : public testing::TestWithParam<TReadCase> {};

// A variable set but empty names no file or directory, and the system's does not take its place.
TEST_P(CertStoreRead, TakesTheVariablesAsOpenSSLDoes)
{
  TScopedEnvironment lEnvironment;
  for (const auto& [lName, lValue] :
       {std::pair{"SSL_CERT_FILE", GetParam().FileVariable}, std::pair{"SSL_CERT_DIR", GetParam().DirVariable}})
    lValue ? lEnvironment.Set(lName, *lValue) : lEnvironment.Unset(lName);
  TCertStore lStore = CertStoreFromEnvironment();
  lStore.Identity.clear();
  EXPECT_EQ(lStore, GetParam().Expected);
}

const std::string cSystemFile = X509_get_default_cert_file();
const std::string cSystemDir = X509_get_default_cert_dir();

INSTANTIATE_TEST_SUITE_P(
    Variables, CertStoreRead,
    testing::Values(TReadCase{"NoneSet", std::nullopt, std::nullopt, {cSystemFile, cSystemDir, false, false, {}}},
                    TReadCase{"FileSet", "/ca/x.pem", std::nullopt, {"/ca/x.pem", cSystemDir, true, false, {}}},
                    TReadCase{"DirsSet", std::nullopt, "/a:/b", {cSystemFile, "/a:/b", false, true, {}}},
                    TReadCase{"FileSetButEmpty", "", std::nullopt, {"", cSystemDir, true, false, {}}},
                    TReadCase{"DirSetButEmpty", std::nullopt, "", {cSystemFile, "", false, true, {}}},
                    TReadCase{"BothSet", "/ca/x.pem", "/a", {"/ca/x.pem", "/a", true, true, {}}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(CertStoreFromEnvironment, TellsARewrittenFileApart)
{
  const TTempDir lTemp;
  TScopedEnvironment lEnvironment;
  const std::string lFile = lTemp.WriteFile("ca.pem", "first");
  lEnvironment.Set("SSL_CERT_FILE", lFile);
  lEnvironment.Unset("SSL_CERT_DIR");
  const TCertStore lFirst = CertStoreFromEnvironment();
  EXPECT_EQ(CertStoreFromEnvironment(), lFirst);

  // Replaced as package tools replace it (written beside it, renamed over it): same path, same size,
  // another store.
  std::filesystem::rename(lTemp.WriteFile("ca.pem.new", "other"), lFile);
  EXPECT_NE(CertStoreFromEnvironment(), lFirst);
}

struct TProblemCase {
  const char* Name;
  // Makes the store in the directory.
  std::function<void(const TTempDir& ATemp, const TTestCa& ACa, TCertStore& AStore)> Make;
  const char* Expected; // "<temp>" stands for the directory's path
};

void PrintTo(const TProblemCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class CertStoreProblemsOf : public testing::TestWithParam<TProblemCase> {};

TEST_P(CertStoreProblemsOf, NameWhatIsWrongWithANamedStore)
{
  const TTempDir lTemp;
  const TTestCa lCa;
  TCertStore lStore;
  GetParam().Make(lTemp, lCa, lStore);
  std::string lExpected = GetParam().Expected;
  for (std::size_t lAt; (lAt = lExpected.find("<temp>")) != std::string::npos;)
    lExpected.replace(lAt, 6, lTemp.Path());
  EXPECT_EQ(CertStoreProblems(lStore), lExpected);
}

void NameFile(TCertStore& AStore, std::string AFile)
{
  AStore.File = std::move(AFile);
  AStore.FileNamed = true;
}

void NameDirs(TCertStore& AStore, std::string ADirs)
{
  AStore.Dirs = std::move(ADirs);
  AStore.DirsNamed = true;
}

void HashedDir(const TTempDir& ATemp)
{
  std::filesystem::create_directory(ATemp.File("certs"));
  ATemp.WriteFile("certs/1a2b3c4d.0", "a certificate");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, CertStoreProblemsOf,
    testing::Values(
        TProblemCase{"NothingNamed", [](auto&, auto&, auto&) {}, ""},
        // Only what a variable names is explained: the system's store is the system's business.
        TProblemCase{"MissingSystemFile", [](auto& T, auto&, auto& S) { S.File = T.File("ca.pem"); }, ""},
        TProblemCase{"FileWithCertificate", [](auto&, auto& C, auto& S) { NameFile(S, C.CaFile()); }, ""},
        TProblemCase{"FileInMissingDirectory", [](auto& T, auto&, auto& S) { NameFile(S, T.File("none/ca.pem")); },
                     "SSL_CERT_FILE names '<temp>/none/ca.pem', which does not exist"},
        TProblemCase{"HashedDirectory",
                     [](auto& T, auto&, auto& S) {
                       HashedDir(T);
                       NameDirs(S, T.File("certs"));
                     },
                     ""},
        TProblemCase{"MissingDirectory", [](auto& T, auto&, auto& S) { NameDirs(S, T.File("certs")); },
                     "SSL_CERT_DIR names '<temp>/certs', which does not exist"},
        TProblemCase{"FileAsDirectory", [](auto& T, auto&, auto& S) { NameDirs(S, T.WriteFile("certs", "x")); },
                     "SSL_CERT_DIR names '<temp>/certs', which is not a directory"},
        TProblemCase{"DirectoryWithoutHashedNames",
                     [](auto& T, auto&, auto& S) {
                       NameDirs(S, T.Path());
                       T.WriteFile("ca.pem", "a certificate");
                       T.WriteFile("1a2b3c4d.pem", "a certificate");
                     },
                     "SSL_CERT_DIR names '<temp>', which holds no certificate under a hashed name (openssl rehash "
                     "makes them)"},
        TProblemCase{"ListWithOneMissingDirectory",
                     [](auto& T, auto&, auto& S) {
                       HashedDir(T);
                       NameDirs(S, T.File("certs") + "::" + T.File("gone") + ":");
                     },
                     "SSL_CERT_DIR names '<temp>/gone', which does not exist"},
        TProblemCase{"DirSetButEmpty", [](auto&, auto&, auto& S) { NameDirs(S, ""); }, "SSL_CERT_DIR is set but empty"},
        TProblemCase{"BothWrong",
                     [](auto& T, auto&, auto& S) {
                       NameFile(S, T.File("ca.pem"));
                       NameDirs(S, T.File("certs"));
                     },
                     "SSL_CERT_FILE names '<temp>/ca.pem', which does not exist; SSL_CERT_DIR names "
                     "'<temp>/certs', which does not exist"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// The files that the certificate errors of every stack explain, explained here.
TEST(CertStoreProblems, ExplainEveryBadFile)
{
  const TTempDir lTemp;
  const TTestCa lCa;
  for (const TCertStoreCase& lCase : BadCertFiles(lTemp, lCa)) {
    TCertStore lStore;
    NameFile(lStore, *lCase.File);
    EXPECT_EQ(CertStoreProblems(lStore), lCase.Explanation) << lCase.Name;
  }
}

} // namespace
