#include "platform/cryptopack/AESEncryption.h"

#include "platform/cryptopack/ECryptoPack.h"
#include "platform/rtl/Encoding.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr std::size_t cBlockSize = 16;
// EVP takes int lengths, so long inputs go through in chunks.
constexpr std::size_t cChunkSize = std::size_t{1} << 20;

struct TCipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ACtx) const { EVP_CIPHER_CTX_free(ACtx); }
};
using TCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, TCipherCtxFree>;

std::size_t KeyBytesOf(TKeyLength ALength)
{
  switch (ALength) {
  case TKeyLength::kl128: return 16;
  case TKeyLength::kl192: return 24;
  case TKeyLength::kl256: return 32;
  }
  return 0;
}

const EVP_CIPHER* CipherOf(TAESType AType, TKeyLength ALength)
{
  const bool lCbc = AType == TAESType::atCBC;
  switch (ALength) {
  case TKeyLength::kl128: return lCbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
  case TKeyLength::kl192: return lCbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
  case TKeyLength::kl256: return lCbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
  }
  return nullptr;
}

[[noreturn]] void RaiseOpenSsl(const std::string& AWhat)
{
  char lReason[256] = "unknown reason";
  if (const unsigned long lError = ERR_get_error())
    ERR_error_string_n(lError, lReason, sizeof lReason);
  ERR_clear_error();
  throw ECryptoPack(AWhat + ": " + lReason);
}

TBytes ReadRest(TStream& AInput)
{
  const std::int64_t lCount = std::max<std::int64_t>(AInput.Size() - AInput.Position(), 0);
  TBytes lData(static_cast<std::size_t>(lCount));
  AInput.ReadBuffer(lData.data(), lCount);
  return lData;
}

// Runs the cipher over the data; no result when the final block does not decrypt (a length or
// padding that is not well formed), which is not an error of the component.
std::optional<TBytes> RunCipher(const EVP_CIPHER* ACipher, const TBytes& AKey, const std::uint8_t* AIv, bool AEncrypt,
                                bool APadding, const std::uint8_t* AData, std::size_t ALength)
{
  const TCipherCtx lCtx(EVP_CIPHER_CTX_new());
  if (!lCtx || EVP_CipherInit_ex(lCtx.get(), ACipher, nullptr, AKey.data(), AIv, AEncrypt ? 1 : 0) != 1)
    RaiseOpenSsl("AES cipher could not be set up");
  EVP_CIPHER_CTX_set_padding(lCtx.get(), APadding ? 1 : 0);
  TBytes lResult(ALength + cBlockSize);
  std::size_t lWritten = 0;
  for (std::size_t lDone = 0; lDone < ALength;) {
    const std::size_t lChunk = std::min(cChunkSize, ALength - lDone);
    int lOut = 0;
    if (EVP_CipherUpdate(lCtx.get(), lResult.data() + lWritten, &lOut, AData + lDone, static_cast<int>(lChunk)) != 1)
      RaiseOpenSsl(AEncrypt ? "AES encryption failed" : "AES decryption failed");
    lWritten += static_cast<std::size_t>(lOut);
    lDone += lChunk;
  }
  int lOut = 0;
  if (EVP_CipherFinal_ex(lCtx.get(), lResult.data() + lWritten, &lOut) != 1) {
    if (AEncrypt)
      RaiseOpenSsl("AES encryption failed");
    ERR_clear_error();
    OPENSSL_cleanse(lResult.data(), lResult.size());
    return std::nullopt;
  }
  lResult.resize(lWritten + static_cast<std::size_t>(lOut));
  return lResult;
}

} // namespace

TAESEncryption::~TAESEncryption()
{
  OPENSSL_cleanse(FKey.data(), FKey.size());
}

void TAESEncryption::SetKey(const std::string& AValue)
{
  const std::u16string lKey = Utf8ToUtf16(AValue);
  const std::size_t lExpected = KeyBytesOf(FKeyLength);
  if (lKey.size() != lExpected)
    throw ECryptoPack("Keylength incorrect, must be " + std::to_string(lExpected));
  OPENSSL_cleanse(FKey.data(), FKey.size());
  FKey.resize(lExpected);
  for (std::size_t lIndex = 0; lIndex < lExpected; ++lIndex)
    FKey[lIndex] = lKey[lIndex] < 0x100 ? static_cast<std::uint8_t>(lKey[lIndex]) : Win1252ByteOf(lKey[lIndex]);
}

void TAESEncryption::CheckReady(std::size_t ALength) const
{
  if (FKey.size() != KeyBytesOf(FKeyLength))
    throw ECryptoPack("Keylength incorrect, must be " + std::to_string(KeyBytesOf(FKeyLength)));
  if (FPaddingMode == TPaddingMode::nopadding && ALength % cBlockSize != 0)
    throw ECryptoPack("Input length " + std::to_string(ALength) + " is not a multiple of the AES block size 16");
}

void TAESEncryption::EncryptStream(TStream& AInput, TStream& AOutput)
{
  const TBytes lData = ReadRest(AInput);
  CheckReady(lData.size());
  const bool lCbc = FAType == TAESType::atCBC;
  std::uint8_t lIv[cBlockSize] = {};
  if (lCbc && RAND_bytes(lIv, sizeof lIv) != 1)
    RaiseOpenSsl("Random initialisation vector could not be made");
  const auto lResult = RunCipher(CipherOf(FAType, FKeyLength), FKey, lCbc ? lIv : nullptr, true,
                                 FPaddingMode == TPaddingMode::PKCS7, lData.data(), lData.size());
  if (lCbc)
    AOutput.WriteBuffer(lIv, sizeof lIv);
  AOutput.WriteBuffer(lResult->data(), static_cast<std::int64_t>(lResult->size()));
}

bool TAESEncryption::DecryptStream(TStream& AInput, TStream& AOutput)
{
  const TBytes lData = ReadRest(AInput);
  CheckReady(lData.size());
  const bool lCbc = FAType == TAESType::atCBC;
  if (lCbc && lData.size() < cBlockSize)
    return false;
  const std::size_t lSkip = lCbc ? cBlockSize : 0;
  const auto lResult = RunCipher(CipherOf(FAType, FKeyLength), FKey, lCbc ? lData.data() : nullptr, false,
                                 FPaddingMode == TPaddingMode::PKCS7, lData.data() + lSkip, lData.size() - lSkip);
  if (!lResult)
    return false;
  AOutput.WriteBuffer(lResult->data(), static_cast<std::int64_t>(lResult->size()));
  return true;
}
