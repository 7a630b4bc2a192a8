#include "ORM/ORM.Func.AES.h"

#include "tests/support/Hex.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace {

TBytes Bytes(const std::string& AText)
{
  return TBytes(AText.begin(), AText.end());
}

TBytes Counting(std::size_t ALength)
{
  TBytes lResult(ALength);
  std::iota(lResult.begin(), lResult.end(), std::uint8_t{1});
  return lResult;
}

// The XData key text of 5 March 2026; its AES key is "1Mk4Tj7Lc2V5h9SbWd32026Fq8Z3n6Ry".
const std::string cXDataKey = "Wd32026Fq8Z3n6Ry1Mk4Tj7Lc2V5h9Sb0Xg5Ep";

TEST(NormalizeKey, FillsCutsAndExchangesHalves)
{
  const struct {
    const char* Name;
    std::string Key;
    std::string Normalized;
  } lCases[] = {
      {"empty", "", std::string(32, ' ')},
      {"20 distinct", "ABCDEFGHIJKLMNOPQRST", "QRST" + std::string(12, ' ') + "ABCDEFGHIJKLMNOP"},
      {"31", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "QRSTUVWXYZ01234 ABCDEFGHIJKLMNOP"},
      {"40 drops the last 8", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", "QRSTUVWXYZ012345ABCDEFGHIJKLMNOP"},
      {"the suffix of 30", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123 b", "QRSTUVWXYZ0123 bABCDEFGHIJKLMNOP"},
      {"umlauts count as one", "\xC3\x84\xC3\x96\xC3\x9C",
       std::string(16, ' ') + "\xC3\x84\xC3\x96\xC3\x9C" + std::string(13, ' ')},
      {"a pair cut at the middle", std::string(15, 'a') + "\xF0\x9F\x98\x80",
       "\xEF\xBF\xBD" + std::string(15, ' ') + std::string(15, 'a') + "\xEF\xBF\xBD"},
  };
  for (const auto& lCase : lCases)
    EXPECT_EQ(NormalizeKey(lCase.Key), lCase.Normalized) << lCase.Name;
}

// Expected ciphertexts from openssl enc -aes-256-ecb with the key bytes in the comments.
TEST(AESEncrypt, KnownAnswers)
{
  const struct {
    const char* Name;
    std::string Key;
    TBytes Plain;
    const char* Cipher;
  } lCases[] = {
      // FIPS-197 C.3: a key text whose halves exchanged give the bytes 00 to 1F.
      {"FIPS-197",
       std::string("\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f", 16) +
           std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16),
       HexToBytes("00112233445566778899aabbccddeeff"), "8ea2b7ca516745bfeafc49904b496089"},
      // A short text takes the suffix " b": key 16 blanks, "Velmora b", 7 blanks.
      {"short key text", "Velmora", Bytes("Sixteen bytes!!!"), "0cc1c395662991458de9b3c42f4e043e"},
      // 36 bytes get PKCS #7 padding to 48.
      {"XData body", cXDataKey, Bytes(R"({"ADatum":"2026-03-05T10:00:00.000"})"),
       "a82d09a66bc6ed3790c6e231104ac08a96183f050ebf9870a166d2bb435084c95756e299921f648cefdc351a46529907"},
  };
  for (const auto& lCase : lCases) {
    EXPECT_EQ(AESEncrypt(lCase.Plain, lCase.Key, 0), HexToBytes(lCase.Cipher)) << lCase.Name;
    // Decryption keeps the padding bytes: the plaintext, then 16 - r bytes of value 16 - r.
    TBytes lPadded = lCase.Plain;
    const std::size_t lFill = (16 - lPadded.size() % 16) % 16;
    lPadded.insert(lPadded.end(), lFill, static_cast<std::uint8_t>(lFill));
    EXPECT_EQ(AESDecrypt(HexToBytes(lCase.Cipher), lCase.Key, 0), lPadded) << lCase.Name;
  }
}

TEST(AESEncrypt, PaddingRuleInEcb)
{
  const struct {
    std::size_t Plain, Cipher;
  } lCases[] = {{0, 0}, {1, 16}, {15, 16}, {16, 16}, {17, 32}, {20, 32}, {32, 32}, {33, 48}};
  for (const auto& lCase : lCases) {
    const TBytes lPlain = Counting(lCase.Plain);
    const TBytes lCipher = AESEncrypt(lPlain, cXDataKey, 0);
    EXPECT_EQ(lCipher.size(), lCase.Cipher) << lCase.Plain;
    TBytes lBack = AESDecrypt(lCipher, cXDataKey, 0);
    ASSERT_EQ(lBack.size(), lCase.Cipher) << lCase.Plain;
    EXPECT_EQ(TBytes(lBack.begin(), lBack.begin() + static_cast<std::ptrdiff_t>(lCase.Plain)), lPlain);
    const auto lFill = static_cast<std::uint8_t>(lCase.Cipher - lCase.Plain);
    EXPECT_EQ(TBytes(lBack.begin() + static_cast<std::ptrdiff_t>(lCase.Plain), lBack.end()), TBytes(lFill, lFill));
  }
}

TEST(AESDecrypt, WholeBlocksKeepTheirLengthWhateverTheyHold)
{
  const TBytes lArbitrary = Counting(32);
  EXPECT_EQ(AESDecrypt(lArbitrary, cXDataKey, 0).size(), 32u);
  // A wrong key is not detected: wrong bytes of the right length.
  const TBytes lCipher = AESEncrypt(Counting(32), cXDataKey, 0);
  const TBytes lWrong = AESDecrypt(lCipher, "Wd32026Fq8Z3n6Ry1Mk4Tj7Lc2V6h9Sb0Xg5Ep", 0);
  EXPECT_EQ(lWrong.size(), 32u);
  EXPECT_NE(lWrong, Counting(32));
}

TEST(AESDecrypt, MalformedCiphertextGivesEmptyResult)
{
  for (const std::uint8_t lMode : {0, 1})
    for (const std::size_t lLength : {1, 15, 17, 31, 47})
      EXPECT_TRUE(AESDecrypt(Counting(lLength), cXDataKey, lMode).empty()) << int{lMode} << " " << lLength;
  EXPECT_TRUE(AESDecrypt({}, cXDataKey, 0).empty());
  EXPECT_TRUE(AESDecrypt({}, cXDataKey, 1).empty());
  EXPECT_TRUE(AESDecrypt(Counting(16), cXDataKey, 1).empty()); // a vector without ciphertext
}

TEST(AESEncrypt, SameKeyForTextsThatAgreeInTheirFirst32Characters)
{
  const TBytes lPlain = Counting(16);
  const std::string l31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";
  // 31 characters take only the blank of the suffix.
  EXPECT_EQ(AESEncrypt(lPlain, l31, 0), AESEncrypt(lPlain, l31 + " ", 0));
  EXPECT_EQ(AESEncrypt(lPlain, cXDataKey, 0), AESEncrypt(lPlain, cXDataKey.substr(0, 32) + "anything", 0));
  EXPECT_NE(AESEncrypt(lPlain, cXDataKey, 0), AESEncrypt(lPlain, "x" + cXDataKey.substr(1), 0));
}

TEST(AESEncrypt, OtherModesAreEcb)
{
  const TBytes lPlain = Counting(20);
  EXPECT_EQ(AESEncrypt(lPlain, cXDataKey, 2), AESEncrypt(lPlain, cXDataKey, 0));
  EXPECT_EQ(AESEncrypt(lPlain, cXDataKey, 255), AESEncrypt(lPlain, cXDataKey, 0));
}

TEST(AESEncrypt, CbcHasVectorInFrontAndFullPadding)
{
  // From openssl enc -aes-256-cbc, the XData key above and the vector 00 to 0F.
  const TBytes lKnown = HexToBytes("000102030405060708090a0b0c0d0e0f22953f6b6ad9e988e65f4e367d5f884d");
  EXPECT_EQ(AESDecrypt(lKnown, cXDataKey, 1), Bytes("Hallo Velmora"));
  const struct {
    std::size_t Plain, Cipher;
  } lCases[] = {{0, 32}, {13, 32}, {16, 48}, {20, 48}};
  for (const auto& lCase : lCases) {
    const TBytes lPlain = Counting(lCase.Plain);
    const TBytes lCipher = AESEncrypt(lPlain, cXDataKey, 1);
    EXPECT_EQ(lCipher.size(), lCase.Cipher) << lCase.Plain;
    EXPECT_EQ(AESDecrypt(lCipher, cXDataKey, 1), lPlain) << lCase.Plain;
  }
  EXPECT_NE(AESEncrypt(Counting(16), cXDataKey, 1), AESEncrypt(Counting(16), cXDataKey, 1));
}

} // namespace
