// The XData body cipher on 1 MiB against OpenSSL's AES-256-ECB on the same bytes under the same key.

#include "tests/bench/BenchData.h"
#include "tests/bench/Figures.h"

#include "ORM/ORM.Func.AES.h"
#include "platform/rtl/Owned.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t cDataSize = 1024 * 1024;
constexpr std::uint8_t cModeECB = 0;
const std::string cKeyText = "Bench-Schluessel 2026-12-12";

// The key bytes AESEncrypt derives from cKeyText: its normalised text with " b" appended (all ASCII).
TBytes RawKey()
{
  const std::string lKey = NormalizeKey(cKeyText + " b");
  return TBytes(lKey.begin(), lKey.end());
}

// Both sides take their input over and give a new array back, which the next iteration takes in turn,
// as the XData hooks hand over the body they have just read or copied out. AES takes the same time for
// any bytes, so ciphering the last result costs what ciphering the first bytes costs.
void OpenSslEcb(benchmark::State& AState, TBytes AData, bool AEncrypt)
{
  const TBytes lKey = RawKey();
  for (auto _ : AState) {
    const TOwned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> lContext(EVP_CIPHER_CTX_new());
    TBytes lOut(AData.size());
    int lLength = 0;
    if (EVP_CipherInit_ex(lContext.get(), EVP_aes_256_ecb(), nullptr, lKey.data(), nullptr, AEncrypt) != 1 ||
        EVP_CIPHER_CTX_set_padding(lContext.get(), 0) != 1 ||
        EVP_CipherUpdate(lContext.get(), lOut.data(), &lLength, AData.data(), static_cast<int>(AData.size())) != 1 ||
        EVP_CipherFinal_ex(lContext.get(), lOut.data() + lLength, &lLength) != 1)
      throw std::runtime_error("AES-256-ECB failed");
    AData = std::move(lOut);
    benchmark::DoNotOptimize(AData.data());
  }
}

void Ours(benchmark::State& AState, TBytes AData, TBytes (*ARoutine)(TBytes, const std::string&, std::uint8_t))
{
  for (auto _ : AState) {
    AData = ARoutine(std::move(AData), cKeyText, cModeECB);
    benchmark::DoNotOptimize(AData.data());
  }
  if (AData.size() != cDataSize)
    throw std::runtime_error("the routine changed the length");
}

void Register()
{
  RegisterFigure(
      "AESEncrypt 1 MiB vs OpenSSL AES-256-ECB", 1.15,
      [](benchmark::State& AState) { Ours(AState, RandomBytes(cDataSize), AESEncrypt); },
      [](benchmark::State& AState) { OpenSslEcb(AState, RandomBytes(cDataSize), true); });
  RegisterFigure(
      "AESDecrypt 1 MiB vs OpenSSL AES-256-ECB", 1.15,
      [](benchmark::State& AState) { Ours(AState, RandomBytes(cDataSize), AESDecrypt); },
      [](benchmark::State& AState) { OpenSslEcb(AState, RandomBytes(cDataSize), false); });
}

const TFigureRegistration cRegistration(Register);

} // namespace
