/*
 * Builds the certificate-store cases, with their files made in ATemp, and applies one case to the
 * environment. CertStoreCases lists the stores that trust the test CA or fail on the directory,
 * then appends every case of BadCertFiles. NameStore sets each variable to the case's value, or
 * unsets it when the case has none.
 */
#include "tests/support/CertStoreCases.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace {

std::string Contents(const std::string& APath)
{
  std::ifstream lFile(APath, std::ios::binary);
  std::ostringstream lText;
  lText << lFile.rdbuf();
  return lText.str();
}

std::string FileNames(const std::string& APath, const std::string& AWhich)
{
  return "SSL_CERT_FILE names '" + APath + "', which " + AWhich;
}

} // namespace

std::vector<TCertStoreCase> BadCertFiles(const TTempDir& ATemp, const TTestCa& ACa)
{
  // Only the name is taken, and the file is never written, so this case finds nothing there.
  const std::string lMissing = ATemp.File("missing.pem");
  const std::string lEmpty = ATemp.WriteFile("empty.pem", "no certificate here\n");
  // The CA's own certificates come first, then one entry whose body is not base64, so that a stack
  // rejecting the whole file trusts none of them.
  const std::string lDamaged =
      ATemp.WriteFile("damaged.pem", Contents(ACa.CaFile()) + "-----BEGIN CERTIFICATE-----\nnot base64 !\n"
                                                              "-----END CERTIFICATE-----\n");
  const std::string lDamage = "holds a damaged entry (bad base64 decode): none of its certificates is trusted";
  return {
      {"MissingFile", lMissing, std::nullopt, FileNames(lMissing, "does not exist")},
      {"FileWithoutCertificate", lEmpty, std::nullopt, FileNames(lEmpty, "holds no certificate")},
      {"FileWithDamagedEntry", lDamaged, std::nullopt, FileNames(lDamaged, lDamage)},
      {"DirectoryAsFile", ATemp.Path(), std::nullopt, FileNames(ATemp.Path(), "is not a file")},
      {"FileSetButEmpty", "", std::nullopt, "SSL_CERT_FILE is set but empty"},
  };
}

std::vector<TCertStoreCase> CertStoreCases(const TTempDir& ATemp, const TTestCa& ACa)
{
  std::vector<TCertStoreCase> lCases{
      {"FileNamed", ACa.CaFile(), std::nullopt, ""},
      {"DirNamed", std::nullopt, ACa.CaDir(), ""},
      {"DirListNamed", std::nullopt, ATemp.File("gone") + "::" + ACa.CaDir(), ""},
      // A variable set but empty names nothing, and takes nothing away from the other.
      {"FileEmptyDirNamed", "", ACa.CaDir(), ""},
      {"FileNamedDirEmpty", ACa.CaFile(), "", ""},
      {"DirWithoutHashedNames", std::nullopt, ATemp.Path(),
       "SSL_CERT_DIR names '" + ATemp.Path() +
           "', which holds no certificate under a hashed name (openssl rehash makes them)"},
      {"BothEmpty", "", "", "SSL_CERT_FILE is set but empty; SSL_CERT_DIR is set but empty"},
  };
  // The bad-file cases come last, moved out of the temporary vector.
  for (TCertStoreCase& lCase : BadCertFiles(ATemp, ACa))
    lCases.push_back(std::move(lCase));
  return lCases;
}

void NameStore(TScopedEnvironment& AEnvironment, const TCertStoreCase& ACase)
{
  // An empty value is still set as it stands; only std::nullopt unsets the variable, so no value
  // from outside the case remains.
  for (const auto& [lName, lValue] : {std::pair{"SSL_CERT_FILE", ACase.File}, std::pair{"SSL_CERT_DIR", ACase.Dir}})
    lValue ? AEnvironment.Set(lName, *lValue) : AEnvironment.Unset(lName);
}
