#include "platform/cryptopack/AESEncryption.h"

#include "platform/cryptopack/ECryptoPack.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Owned.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <optional>
#include <span>

namespace {

constexpr std::size_t cBlockSize = 16;
// EVP takes int lengths, so long inputs go through in chunks.
constexpr std::size_t cChunkSize = std::size_t{1} << 20;

using TCipherCtx = TOwned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>;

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

// The bytes from the stream's position to its end, which is where the stream is left. A byte stream's
// are used where they lie; any other stream's are read out into AHeld.
std::span<const std::uint8_t> InputOf(TStream& AInput, TBytes& AHeld)
{
  const std::int64_t lPosition = AInput.Position();
  const std::int64_t lCount = std::max<std::int64_t>(AInput.Size() - lPosition, 0);
  if (auto* lBytes = dynamic_cast<TBytesStream*>(&AInput)) {
    AInput.Seek(0, TSeekOrigin::soEnd);
    return {lBytes->Memory() + lPosition, static_cast<std::size_t>(lCount)};
  }
  AHeld.resize(static_cast<std::size_t>(lCount));
  AInput.ReadBuffer(AHeld.data(), lCount);
  return AHeld;
}

// Where the cipher writes its result. A byte stream that ends at its position (as a new one does)
// takes it straight into its array; any other stream gets it written from a buffer. Until Commit the
// stream is as it was, and what the cipher wrote is wiped when the result is not taken.
class TCipherOutput {
public:
  TCipherOutput(TStream& AOutput, const TStream& AInput, std::size_t ACapacity)
      : FOutput(AOutput), FStart(AOutput.Position()), FOldSize(AOutput.Size()), FCapacity(ACapacity)
  {
    FBytes = &AOutput != &AInput && FStart >= FOldSize ? dynamic_cast<TBytesStream*>(&AOutput) : nullptr;
    if (FBytes)
      FBytes->SetSize(FStart + static_cast<std::int64_t>(ACapacity));
    else
      FHeld.resize(ACapacity);
  }
  ~TCipherOutput()
  {
    if (FCommitted)
      return;
    OPENSSL_cleanse(Data(), FCapacity);
    if (FBytes) {
      FBytes->SetSize(FOldSize);
      FBytes->SetPosition(FStart);
    }
  }
  TCipherOutput(const TCipherOutput&) = delete;
  TCipherOutput& operator=(const TCipherOutput&) = delete;

  std::uint8_t* Data() { return FBytes ? FBytes->Memory() + FStart : FHeld.data(); }

  void Commit(std::size_t ALength)
  {
    const auto lLength = static_cast<std::int64_t>(ALength);
    if (FBytes) {
      FBytes->SetSize(FStart + lLength);
      FBytes->SetPosition(FStart + lLength);
    } else {
      FOutput.WriteBuffer(FHeld.data(), lLength);
    }
    FCommitted = true;
  }

private:
  TStream& FOutput;
  TBytesStream* FBytes = nullptr;
  TBytes FHeld;
  std::int64_t FStart;
  std::int64_t FOldSize;
  std::size_t FCapacity;
  bool FCommitted = false;
};

// Runs the cipher over the data into AOut, which has room for the data and one block more; the count
// written, or none when the final block does not decrypt (a length or padding that is not well
// formed), which is not an error of the component.
std::optional<std::size_t> RunCipher(const EVP_CIPHER* ACipher, const TBytes& AKey, const std::uint8_t* AIv,
                                     bool AEncrypt, bool APadding, std::span<const std::uint8_t> AData,
                                     std::uint8_t* AOut)
{
  const TCipherCtx lCtx(EVP_CIPHER_CTX_new());
  if (!lCtx || EVP_CipherInit_ex(lCtx.get(), ACipher, nullptr, AKey.data(), AIv, AEncrypt ? 1 : 0) != 1)
    RaiseOpenSsl("AES cipher could not be set up");
  EVP_CIPHER_CTX_set_padding(lCtx.get(), APadding ? 1 : 0);
  std::size_t lWritten = 0;
  for (std::size_t lDone = 0; lDone < AData.size();) {
    const std::size_t lChunk = std::min(cChunkSize, AData.size() - lDone);
    int lOut = 0;
    if (EVP_CipherUpdate(lCtx.get(), AOut + lWritten, &lOut, AData.data() + lDone, static_cast<int>(lChunk)) != 1)
      RaiseOpenSsl(AEncrypt ? "AES encryption failed" : "AES decryption failed");
    lWritten += static_cast<std::size_t>(lOut);
    lDone += lChunk;
  }
  int lOut = 0;
  if (EVP_CipherFinal_ex(lCtx.get(), AOut + lWritten, &lOut) != 1) {
    if (AEncrypt)
      RaiseOpenSsl("AES encryption failed");
    ERR_clear_error();
    return std::nullopt;
  }
  return lWritten + static_cast<std::size_t>(lOut);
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
  TBytes lHeld;
  const std::span<const std::uint8_t> lData = InputOf(AInput, lHeld);
  CheckReady(lData.size());
  const bool lCbc = FAType == TAESType::atCBC;
  const std::size_t lVector = lCbc ? cBlockSize : 0;
  TCipherOutput lOutput(AOutput, AInput, lVector + lData.size() + cBlockSize);
  if (lCbc && RAND_bytes(lOutput.Data(), cBlockSize) != 1)
    RaiseOpenSsl("Random initialisation vector could not be made");
  const auto lWritten = RunCipher(CipherOf(FAType, FKeyLength), FKey, lCbc ? lOutput.Data() : nullptr, true,
                                  FPaddingMode == TPaddingMode::PKCS7, lData, lOutput.Data() + lVector);
  lOutput.Commit(lVector + *lWritten);
}

bool TAESEncryption::DecryptStream(TStream& AInput, TStream& AOutput)
{
  TBytes lHeld;
  const std::span<const std::uint8_t> lData = InputOf(AInput, lHeld);
  CheckReady(lData.size());
  const bool lCbc = FAType == TAESType::atCBC;
  if (lCbc && lData.size() < cBlockSize)
    return false;
  const std::size_t lSkip = lCbc ? cBlockSize : 0;
  TCipherOutput lOutput(AOutput, AInput, lData.size() - lSkip + cBlockSize);
  const auto lWritten = RunCipher(CipherOf(FAType, FKeyLength), FKey, lCbc ? lData.data() : nullptr, false,
                                  FPaddingMode == TPaddingMode::PKCS7, lData.subspan(lSkip), lOutput.Data());
  if (!lWritten)
    return false;
  lOutput.Commit(*lWritten);
  return true;
}
