#include "ORM/ORM.Func.AES.h"

#include "RTL/RTL.Func.Bytes.h"
#include "platform/cryptopack/AESEncryption.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Encoding.h"

#include <memory>

namespace {

constexpr std::size_t cKeyChars = 32;
constexpr std::uint8_t cModeCBC = 1;

TBytes RunAES(const TBytes& AData, const std::string& AKey, std::uint8_t AMode, bool AEncrypt)
{
  // Declared so that they are freed cipher first, then input, then output.
  TBytesStream lOutput;
  TBytesStream lInput(AData);
  const auto lCipher = std::make_unique<TAESEncryption>();
  lCipher->SetAType(AMode == cModeCBC ? TAESType::atCBC : TAESType::atECB);
  // The key length first: the component checks each key against the length in force.
  lCipher->SetKeyLength(TKeyLength::kl256);
  lCipher->SetKey(NormalizeKey(AKey + " b"));
  // The rule looks at the input of the call, for decryption too.
  const bool lWholeBlocks = AData.size() % 16 == 0;
  lCipher->SetPaddingMode(AMode != cModeCBC && lWholeBlocks ? TPaddingMode::nopadding : TPaddingMode::PKCS7);
  lCipher->SetIVMode(TIVMode::rand);
  if (AEncrypt)
    lCipher->EncryptStream(lInput, lOutput);
  else
    lCipher->DecryptStream(lInput, lOutput); // a malformed ciphertext leaves the output empty
  return StreamToBytes(lOutput);
}

} // namespace

std::string NormalizeKey(const std::string& AKey)
{
  std::u16string lKey = Utf8ToUtf16(AKey);
  lKey.resize(cKeyChars, u' ');
  // A surrogate pair cut apart here comes back as U+FFFD, one character as before.
  return Utf16ToUtf8(lKey.substr(cKeyChars / 2) + lKey.substr(0, cKeyChars / 2));
}

TBytes AESEncrypt(const TBytes& AData, const std::string& AKey, std::uint8_t AMode)
{
  return RunAES(AData, AKey, AMode, true);
}

TBytes AESDecrypt(const TBytes& AData, const std::string& AKey, std::uint8_t AMode)
{
  return RunAES(AData, AKey, AMode, false);
}
