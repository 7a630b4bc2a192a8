/*
 * Uses OpenSSL to generate a self-signed P-256 CA and a server certificate that the CA signs. It
 * writes the CA certificate, the server certificate and the server key as PEM files into a fresh
 * temporary directory, and copies the CA under its subject-hash name into a certs subdirectory.
 * Owning wrappers free the OpenSSL objects on every path. If any step throws, the constructor
 * removes the directory before rethrowing; otherwise the destructor removes it.
 */
#include "tests/support/TestCa.h"

#include "platform/rtl/Owned.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

namespace {

using TKeyPtr = TOwned<EVP_PKEY, EVP_PKEY_free>;
using TCertPtr = TOwned<X509, X509_free>;
using TBioPtr = TOwned<BIO, BIO_free_all>;
using TExtPtr = TOwned<X509_EXTENSION, X509_EXTENSION_free>;

// OpenSSL reports failure through return values; each one is turned into a runtime_error that
// names the step.
void Check(bool AOk, const char* AWhat)
{
  if (!AOk)
    throw std::runtime_error(std::string("Test CA: ") + AWhat + " failed");
}

TKeyPtr NewKey()
{
  TKeyPtr lKey(EVP_EC_gen("P-256"));
  Check(lKey != nullptr, "key generation");
  return lKey;
}

void AddExtension(X509* ACert, X509* AIssuer, int ANid, const char* AValue)
{
  X509V3_CTX lContext;
  X509V3_set_ctx_nodb(&lContext);
  // The context names both issuer and subject, because "keyid:always" reads the issuer's subject
  // key identifier. For a self-signed certificate the issuer is the certificate itself, so the
  // subject key identifier is added before the authority one.
  X509V3_set_ctx(&lContext, AIssuer, ACert, nullptr, nullptr, 0);
  TExtPtr lExtension(X509V3_EXT_conf_nid(nullptr, &lContext, ANid, AValue));
  Check(lExtension && X509_add_ext(ACert, lExtension.get(), -1) == 1, "certificate extension");
}

struct TCertRequest {
  const char* CommonName;
  EVP_PKEY* Key;
  X509* Issuer; // nullptr: self-signed
  EVP_PKEY* IssuerKey;
  bool IsCa;
};

TCertPtr NewCert(const TCertRequest& ARequest)
{
  TCertPtr lCert(X509_new());
  X509* lX509 = lCert.get();
  // Version value 2 means X.509 v3, the version that carries extensions.
  Check(lX509 && X509_set_version(lX509, 2) == 1, "certificate");
  unsigned char lSerial[16];
  Check(RAND_bytes(lSerial, sizeof lSerial) == 1, "serial number");
  // Clearing the top bit keeps the random serial below 2^127, so it stays positive and its
  // encoding fits in 16 bytes.
  lSerial[0] &= 0x7F;
  TOwned<BIGNUM, BN_free> lNumber(BN_bin2bn(lSerial, sizeof lSerial, nullptr));
  Check(lNumber && BN_to_ASN1_INTEGER(lNumber.get(), X509_get_serialNumber(lX509)), "serial number");
  // Valid from an hour in the past, so a clock slightly behind still accepts it, until seven days
  // ahead.
  X509_gmtime_adj(X509_getm_notBefore(lX509), -3600);
  X509_gmtime_adj(X509_getm_notAfter(lX509), 7 * 24 * 3600);
  Check(X509_set_pubkey(lX509, ARequest.Key) == 1, "public key");
  X509_NAME* lName = X509_get_subject_name(lX509);
  X509_NAME_add_entry_by_txt(lName, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Velmora tests"), -1, -1,
                             0);
  X509_NAME_add_entry_by_txt(lName, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(ARequest.CommonName), -1,
                             -1, 0);
  // With no issuer, the certificate names itself as issuer; 805 also passes its own key as the
  // signing key.
  X509* lIssuer = ARequest.Issuer ? ARequest.Issuer : lX509;
  Check(X509_set_issuer_name(lX509, X509_get_subject_name(lIssuer)) == 1, "issuer");
  AddExtension(lX509, lIssuer, NID_subject_key_identifier, "hash");
  AddExtension(lX509, lIssuer, NID_authority_key_identifier, "keyid:always");
  if (ARequest.IsCa) {
    AddExtension(lX509, lIssuer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(lX509, lIssuer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(lX509, lIssuer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(lX509, lIssuer, NID_key_usage, "critical,digitalSignature");
    AddExtension(lX509, lIssuer, NID_ext_key_usage, "serverAuth");
    AddExtension(lX509, lIssuer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  Check(X509_sign(lX509, ARequest.IssuerKey, EVP_sha256()) > 0, "signature");
  return lCert;
}

void WriteCert(const std::string& AFile, X509* ACert)
{
  TBioPtr lBio(BIO_new_file(AFile.c_str(), "w"));
  Check(lBio && PEM_write_bio_X509(lBio.get(), ACert) == 1, "writing a certificate");
}

void WriteKey(const std::string& AFile, EVP_PKEY* AKey)
{
  TBioPtr lBio(BIO_new_file(AFile.c_str(), "w"));
  // Written without a cipher, so the server loads the key with no passphrase.
  Check(lBio && PEM_write_bio_PrivateKey(lBio.get(), AKey, nullptr, nullptr, 0, nullptr, nullptr) == 1,
        "writing a key");
}

std::string MakeTempDir()
{
  std::string lTemplate = (std::filesystem::temp_directory_path() / "velmora-ca-XXXXXX").string();
  // mkdtemp fills in the name inside the string's own buffer, which data() exposes as writable.
  Check(mkdtemp(lTemplate.data()) != nullptr, "temporary directory");
  return lTemplate;
}

} // namespace

TTestCa::TTestCa() : FDir(MakeTempDir())
{
  try {
    TKeyPtr lCaKey = NewKey();
    TCertPtr lCaCert = NewCert({"Velmora Test CA", lCaKey.get(), nullptr, lCaKey.get(), true});
    TKeyPtr lServerKey = NewKey();
    TCertPtr lServerCert = NewCert({"127.0.0.1", lServerKey.get(), lCaCert.get(), lCaKey.get(), false});
    WriteCert(CaFile(), lCaCert.get());
    WriteCert(ServerCertFile(), lServerCert.get());
    WriteKey(ServerKeyFile(), lServerKey.get());
    // The directory form of a store: OpenSSL finds a CA by the hash of its subject.
    char lHashName[32];
    // The hash is an unsigned long printed as eight hex digits, and ".0" marks the first
    // certificate with that hash.
    std::snprintf(lHashName, sizeof lHashName, "%08lx.0", X509_subject_name_hash(lCaCert.get()));
    std::filesystem::create_directory(CaDir());
    WriteCert(CaDir() + "/" + lHashName, lCaCert.get());
  } catch (...) {
    std::filesystem::remove_all(FDir);
    throw;
  }
}

TTestCa::~TTestCa()
{
  std::error_code lIgnored;
  std::filesystem::remove_all(FDir, lIgnored);
}
