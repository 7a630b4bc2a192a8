#include "ORM/ORM.Func.AES.h"

#include "RTL/RTL.Func.Bytes.h"
#include "platform/cryptopack/AESEncryption.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Encoding.h"

#include <memory>

namespace {

constexpr std::size_t cKeyChars = 32;
constexpr std::uint8_t cModeCBC = 1;

TBytes RunAES(TBytes AData, const std::string& AKey, std::uint8_t AMode, bool AEncrypt)
{
  // The rule looks at the input of the call, for decryption too.
  const bool lWholeBlocks = AData.size() % 16 == 0;
  // Declared so that they are freed cipher first, then input, then output. The input stream takes the
  // data over and the cipher works between the two streams' arrays: no byte is copied on the way.
  TBytesStream lOutput;
  TBytesStream lInput(std::move(AData));
  const auto lCipher = std::make_unique<TAESEncryption>();
  lCipher->SetAType(AMode == cModeCBC ? TAESType::atCBC : TAESType::atECB);
  // The key length first: the component checks each key against the length in force.
  lCipher->SetKeyLength(TKeyLength::kl256);
  lCipher->SetKey(NormalizeKey(AKey + " b"));
  lCipher->SetPaddingMode(AMode != cModeCBC && lWholeBlocks ? TPaddingMode::nopadding : TPaddingMode::PKCS7);
  lCipher->SetIVMode(TIVMode::rand);
  if (AEncrypt)
    lCipher->EncryptStream(lInput, lOutput);
  else
    lCipher->DecryptStream(lInput, lOutput); // a malformed ciphertext leaves the output empty
  return StreamToBytes(std::move(lOutput));
}

} // namespace

std::string NormalizeKey(const std::string& AKey)
{
  std::u16string lKey = Utf8ToUtf16(AKey);
  lKey.resize(cKeyChars, u' ');
  // A surrogate pair cut apart here comes back as U+FFFD, one character as before.
  return Utf16ToUtf8(lKey.substr(cKeyChars / 2) + lKey.substr(0, cKeyChars / 2));
}

TBytes AESEncrypt(TBytes AData, const std::string& AKey, std::uint8_t AMode)
{
  return RunAES(std::move(AData), AKey, AMode, true);
}

TBytes AESDecrypt(TBytes AData, const std::string& AKey, std::uint8_t AMode)
{
  return RunAES(std::move(AData), AKey, AMode, false);
}
