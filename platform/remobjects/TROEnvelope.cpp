/*
 * Seals and opens byte messages with AES-256-GCM through OpenSSL. Seal writes the magic, a random
 * nonce, the ciphertext and the tag into one buffer. Open splits the same layout and gives nothing
 * back when the input is not an envelope or the tag fails. Each call hashes the key text with
 * SHA-256 into the key and makes its own cipher context, so calls share no state.
 */
#include "platform/remobjects/TROEnvelope.h"

#include "platform/remobjects/EROException.h"
#include "platform/rtl/Owned.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>

namespace {

constexpr std::array<std::uint8_t, 4> cMagic = {'T', 'R', 'E', '1'};
constexpr std::size_t cNonceSize = 12;
constexpr std::size_t cTagSize = 16;
// The overhead is 4 + 12 + 16 = 32 bytes, so a 100-byte message seals to 132 bytes and an empty
// one to 32.
constexpr std::size_t cOverhead = cMagic.size() + cNonceSize + cTagSize;

using TKey = std::array<std::uint8_t, 32>;

using TCipherContext = TOwned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>;

[[noreturn]] void CryptoFailure(const char* AStep)
{
  throw EROEncryptionError(std::string("AES-256-GCM failed while ") + AStep);
}

TKey DeriveKey(const std::string& AKeyText)
{
  TKey lKey;
  unsigned lSize = 0;
  if (EVP_Digest(AKeyText.data(), AKeyText.size(), lKey.data(), &lSize, EVP_sha256(), nullptr) != 1)
    CryptoFailure("hashing the key text");
  return lKey;
}

TCipherContext NewContext(const TKey& AKey, const std::uint8_t* ANonce, bool AEncrypt)
{
  TCipherContext lContext(EVP_CIPHER_CTX_new());
  // The cipher is chosen first without a key, so the nonce length can be set before the second
  // init loads the key and nonce.
  if (!lContext || EVP_CipherInit_ex(lContext.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, AEncrypt) != 1 ||
      EVP_CIPHER_CTX_ctrl(lContext.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(cNonceSize), nullptr) != 1 ||
      EVP_CipherInit_ex(lContext.get(), nullptr, nullptr, AKey.data(), ANonce, AEncrypt) != 1)
    CryptoFailure("setting up the cipher");
  return lContext;
}

} // namespace

TBytes TROEnvelope::Seal(const TBytes& AMessage, const std::string& AKeyText)
{
  // OpenSSL takes lengths as int, so the whole envelope must fit in INT_MAX.
  if (AMessage.size() > INT_MAX - cOverhead)
    throw EROEncryptionError("The message is too large to be sealed");
  TBytes lEnvelope(cOverhead + AMessage.size());
  std::copy(cMagic.begin(), cMagic.end(), lEnvelope.begin());
  std::uint8_t* lNonce = lEnvelope.data() + cMagic.size();
  // A new nonce is drawn straight into the envelope for every seal, so one key never reuses a
  // nonce by design.
  if (RAND_bytes(lNonce, static_cast<int>(cNonceSize)) != 1)
    CryptoFailure("drawing the nonce");
  std::uint8_t* lCipherText = lNonce + cNonceSize;
  const TCipherContext lContext = NewContext(DeriveKey(AKeyText), lNonce, true);
  int lLength = 0;
  int lFinal = 0;
  // GCM ciphertext is exactly as long as the message, and the final step adds no bytes, so the tag
  // goes right after AMessage.size() bytes of ciphertext.
  if (EVP_EncryptUpdate(lContext.get(), lCipherText, &lLength, AMessage.data(), static_cast<int>(AMessage.size())) !=
          1 ||
      EVP_EncryptFinal_ex(lContext.get(), lCipherText + lLength, &lFinal) != 1 ||
      EVP_CIPHER_CTX_ctrl(lContext.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(cTagSize),
                          lCipherText + AMessage.size()) != 1)
    CryptoFailure("encrypting");
  return lEnvelope;
}

bool TROEnvelope::IsEnvelope(const TBytes& ABytes)
{
  return ABytes.size() >= cMagic.size() && std::equal(cMagic.begin(), cMagic.end(), ABytes.begin());
}

std::optional<TBytes> TROEnvelope::Open(const TBytes& AEnvelope, const std::string& AKeyText)
{
  // Wrong magic, fewer than 32 bytes or a size beyond int range all give nothing rather than an
  // error.
  if (!IsEnvelope(AEnvelope) || AEnvelope.size() < cOverhead || AEnvelope.size() > INT_MAX)
    return std::nullopt;
  const std::uint8_t* lNonce = AEnvelope.data() + cMagic.size();
  const std::uint8_t* lCipherText = lNonce + cNonceSize;
  const std::size_t lSize = AEnvelope.size() - cOverhead;
  std::uint8_t lTag[cTagSize];
  std::copy_n(lCipherText + lSize, cTagSize, lTag);
  const TCipherContext lContext = NewContext(DeriveKey(AKeyText), lNonce, false);
  TBytes lMessage(lSize);
  int lLength = 0;
  int lFinal = 0;
  // Failures of the library itself raise EROEncryptionError, while a tag that does not verify
  // returns nothing below, so a wrong key or altered bytes are not reported as crypto failures.
  if (EVP_DecryptUpdate(lContext.get(), lMessage.data(), &lLength, lCipherText, static_cast<int>(lSize)) != 1 ||
      EVP_CIPHER_CTX_ctrl(lContext.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(cTagSize), lTag) != 1)
    CryptoFailure("decrypting");
  // The tag is checked only in the final step, and the decrypted bytes are dropped unless it
  // passes.
  if (EVP_DecryptFinal_ex(lContext.get(), lMessage.data() + lLength, &lFinal) != 1)
    return std::nullopt;
  return lMessage;
}
