/*
 * Tests TAESEncryption, which is configured through setters for mode, key length, key text,
 * padding and IV mode and is then driven by EncryptStream and DecryptStream on TStream objects.
 * Configure applies those setters in the one order the key check needs, and Encrypt gathers the
 * output bytes of one run. The cases cover the FIPS-197 vectors, key-length checks both at SetKey
 * and at encryption, how key characters map to bytes, padding and malformed ciphertext, the random
 * CBC vector, stream positions and streams that are not byte streams. They also check that a
 * failed decryption leaves the output as it was.
 */
#include "platform/cryptopack/AESEncryption.h"

#include "platform/cryptopack/ECryptoPack.h"

#include "tests/support/Hex.h"

#include <gtest/gtest.h>
#include <openssl/err.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Key bytes below 0x80 as text, one character each.
std::string KeyText(const TBytes& ABytes)
{
  // Each byte becomes one char. The key text is read as UTF-8, so only bytes below 0x80 survive
  // unchanged, and the FIPS-197 key bytes all do.
  return std::string(ABytes.begin(), ABytes.end());
}

// The key length is set before the key because SetKey checks the key against the length in force
// at that moment. The IV mode is always rand, and it only shows in the CBC cases.
TAESEncryption& Configure(TAESEncryption& ACipher, TAESType AType, TKeyLength ALength, const std::string& AKey,
                          TPaddingMode APadding)
{
  ACipher.SetAType(AType);
  ACipher.SetKeyLength(ALength);
  ACipher.SetKey(AKey);
  ACipher.SetPaddingMode(APadding);
  ACipher.SetIVMode(TIVMode::rand);
  return ACipher;
}

TBytes Encrypt(TAESEncryption& ACipher, const TBytes& AData)
{
  TBytesStream lInput(AData), lOutput;
  ACipher.EncryptStream(lInput, lOutput);
  // Bytes() can hold more than Size() bytes, as the failed-decryption test shows, so only the
  // first Size() bytes are copied.
  return TBytes(lOutput.Bytes().begin(), lOutput.Bytes().begin() + lOutput.Size());
}

// Thirty-two characters, the length that kl256 requires.
const std::string cKey32 = "0123456789abcdefghijklmnopqrstuv";

// FIPS-197 appendix C: the example vectors for the three key lengths.
TEST(TAESEncryption, Fips197Vectors)
{
  const struct {
    TKeyLength Length;
    const char* Key;
    const char* Cipher;
  } lCases[] = {
      {TKeyLength::kl128, "000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {TKeyLength::kl192, "000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
      {TKeyLength::kl256, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
       "8ea2b7ca516745bfeafc49904b496089"},
  };
  // The one plaintext block of appendix C serves all three key lengths, which is why no padding is
  // needed.
  const TBytes lPlain = HexToBytes("00112233445566778899aabbccddeeff");
  for (const auto& lCase : lCases) {
    TAESEncryption lCipher;
    Configure(lCipher, TAESType::atECB, lCase.Length, KeyText(HexToBytes(lCase.Key)), TPaddingMode::nopadding);
    EXPECT_EQ(Encrypt(lCipher, lPlain), HexToBytes(lCase.Cipher)) << lCase.Key;
    TBytesStream lInput(HexToBytes(lCase.Cipher)), lOutput;
    // DecryptStream reports success through its result instead of throwing.
    EXPECT_TRUE(lCipher.DecryptStream(lInput, lOutput));
    EXPECT_EQ(TBytes(lOutput.Bytes().begin(), lOutput.Bytes().begin() + lOutput.Size()), lPlain);
  }
}

TEST(TAESEncryption, RefusesKeyOfWrongLength)
{
  TAESEncryption lCipher;
  lCipher.SetKeyLength(TKeyLength::kl256);
  // Keys of 0, 31 and 33 characters must each throw ECryptoPack with the message naming 32.
  for (const std::string& lKey : {std::string(), cKey32.substr(1), cKey32 + "w"}) {
    try {
      lCipher.SetKey(lKey);
      ADD_FAILURE() << "accepted a key of " << lKey.size() << " characters";
    } catch (const ECryptoPack& AError) {
      EXPECT_STREQ(AError.what(), "Keylength incorrect, must be 32");
    }
  }
}

TEST(TAESEncryption, ChecksKeyAgainstLengthInForce)
{
  TAESEncryption lCipher;
  // Before the key length is set, a 256-bit key is refused: the default is 128 bits.
  EXPECT_THROW(lCipher.SetKey(cKey32), ECryptoPack);
  // The 16-character key is accepted under the default 128 bits. Raising the length to 256
  // afterwards does not recheck the key at once, so the mismatch surfaces when EncryptStream runs.
  lCipher.SetKey(cKey32.substr(0, 16));
  lCipher.SetKeyLength(TKeyLength::kl256);
  TBytesStream lInput(TBytes(16)), lOutput;
  EXPECT_THROW(lCipher.EncryptStream(lInput, lOutput), ECryptoPack);
  TAESEncryption lWithoutKey;
  EXPECT_THROW(lWithoutKey.EncryptStream(lInput, lOutput), ECryptoPack);
}

// A character below U+0100 is its own byte, any other its Windows-1252 byte or '?'; a character counts
// as one UTF-16 code unit, whatever its length in UTF-8. Expected ciphertexts from openssl enc with the
// raw key bytes.
TEST(TAESEncryption, KeyCharactersToBytes)
{
  const std::string lRest = "123456789abcdefghijklmnopqrstuv";
  const struct {
    std::string Key;
    const char* Cipher;
  } lCases[] = {
      {"\xE2\x82\xAC" + lRest, "69417a6e3f761b2756f3fb5d61020161"},               // U+20AC: 0x80
      {"\xC2\x80" + lRest, "69417a6e3f761b2756f3fb5d61020161"},                   // U+0080: 0x80
      {"\xC3\xA9" + lRest, "700059b91301a227fd8d3700fa9977bf"},                   // U+00E9: 0xE9
      {"\xC4\x80" + lRest, "8ba923611466b0e9cd14e21f8eb55747"},                   // U+0100: '?'
      {"\xF0\x9F\x98\x80" + lRest.substr(1), "5db8f8984a5cc088100ebe66a880faa6"}, // a pair: '?' '?'
  };
  for (const auto& lCase : lCases) {
    TAESEncryption lCipher;
    Configure(lCipher, TAESType::atECB, TKeyLength::kl256, lCase.Key, TPaddingMode::nopadding);
    EXPECT_EQ(Encrypt(lCipher, TBytes(16, 'Z')), HexToBytes(lCase.Cipher)) << lCase.Key;
  }
}

TEST(TAESEncryption, NoPaddingRefusesPartialBlocks)
{
  TAESEncryption lCipher;
  Configure(lCipher, TAESType::atECB, TKeyLength::kl256, cKey32, TPaddingMode::nopadding);
  // Seventeen bytes is one block plus one byte. Without padding, both directions must throw and
  // write nothing.
  TBytesStream lInput(TBytes(17)), lOutput;
  EXPECT_THROW(lCipher.EncryptStream(lInput, lOutput), ECryptoPack);
  lInput.SetPosition(0);
  EXPECT_THROW(lCipher.DecryptStream(lInput, lOutput), ECryptoPack);
  EXPECT_EQ(lOutput.Size(), 0);
}

TEST(TAESEncryption, MalformedCiphertextWritesNothingAndLeavesNoOpenSslError)
{
  // Each case is ciphertext that cannot decrypt under PKCS7. ECB gets 17 bytes, which is not whole
  // blocks, and 0 bytes, which has no padded block. CBC gets 15 bytes, shorter than its vector,
  // then 16 bytes, and then 32 bytes that fail the padding check.
  const struct {
    TAESType Type;
    TBytes Data;
  } lCases[] = {
      {TAESType::atECB, TBytes(17, 1)}, {TAESType::atECB, TBytes()},
      {TAESType::atCBC, TBytes(15, 1)}, {TAESType::atCBC, TBytes(16, 1)}, // a vector and no block
      {TAESType::atCBC, TBytes(32, 1)},                                   // its padding does not check out
  };
  for (const auto& lCase : lCases) {
    TAESEncryption lCipher;
    Configure(lCipher, lCase.Type, TKeyLength::kl256, cKey32, TPaddingMode::PKCS7);
    TBytesStream lInput(lCase.Data), lOutput;
    EXPECT_FALSE(lCipher.DecryptStream(lInput, lOutput)) << lCase.Data.size();
    EXPECT_EQ(lOutput.Size(), 0);
    // ERR_peek_error of 0 means the OpenSSL error queue is left empty after the failure.
    EXPECT_EQ(ERR_peek_error(), 0UL);
  }
}

TEST(TAESEncryption, CbcPutsRandomVectorInFront)
{
  TAESEncryption lCipher;
  Configure(lCipher, TAESType::atCBC, TKeyLength::kl256, cKey32, TPaddingMode::PKCS7);
  const TBytes lPlain = {'V', 'e', 'l', 'm', 'o', 'r', 'a'};
  // Seven bytes pad to one block, and the 16-byte random vector goes in front of it: 16 + 16 = 32.
  // Two runs must start with different vectors, and decryption reads the vector back from the
  // front.
  const TBytes lFirst = Encrypt(lCipher, lPlain);
  const TBytes lSecond = Encrypt(lCipher, lPlain);
  ASSERT_EQ(lFirst.size(), 32u);
  EXPECT_NE(TBytes(lFirst.begin(), lFirst.begin() + 16), TBytes(lSecond.begin(), lSecond.begin() + 16));
  TBytesStream lInput(lFirst), lOutput;
  ASSERT_TRUE(lCipher.DecryptStream(lInput, lOutput));
  EXPECT_EQ(TBytes(lOutput.Bytes().begin(), lOutput.Bytes().begin() + lOutput.Size()), lPlain);
}

TEST(TAESEncryption, StreamsFromTheirPosition)
{
  TAESEncryption lCipher;
  Configure(lCipher, TAESType::atECB, TKeyLength::kl128, KeyText(HexToBytes("000102030405060708090a0b0c0d0e0f")),
            TPaddingMode::nopadding);
  TBytes lData = {0xEE, 0xEE, 0xEE};
  const TBytes lPlain = HexToBytes("00112233445566778899aabbccddeeff");
  lData.insert(lData.end(), lPlain.begin(), lPlain.end());
  TBytesStream lInput(lData), lOutput;
  // Reading starts at position 3, past the three 0xEE bytes. The output already holds 'x', so the
  // FIPS-197 128-bit ciphertext must follow that byte.
  lInput.SetPosition(3);
  lOutput.WriteBuffer("x", 1);
  lCipher.EncryptStream(lInput, lOutput);
  TBytes lExpected = {'x'};
  const TBytes lCipherText = HexToBytes("69c4e0d86a7b0430d8cdb78070b4c55a");
  lExpected.insert(lExpected.end(), lCipherText.begin(), lCipherText.end());
  EXPECT_EQ(TBytes(lOutput.Bytes().begin(), lOutput.Bytes().begin() + lOutput.Size()), lExpected);
}

// A stream that is no byte stream: the cipher cannot reach its memory and must read and write it.
class TForeignStream : public TStream {
public:
  // Every call is forwarded to an inner TBytesStream, but the type is not one, so the cipher has
  // to use the virtual Read and Write.
  explicit TForeignStream(TBytes ABytes = {}) : FInner(std::move(ABytes)) {}
  std::int64_t Read(void* ABuffer, std::int64_t ACount) override { return FInner.Read(ABuffer, ACount); }
  std::int64_t Write(const void* ABuffer, std::int64_t ACount) override { return FInner.Write(ABuffer, ACount); }
  std::int64_t Seek(std::int64_t AOffset, TSeekOrigin AOrigin) override { return FInner.Seek(AOffset, AOrigin); }
  std::int64_t Size() const override { return FInner.Size(); }
  void SetSize(std::int64_t ANewSize) override { FInner.SetSize(ANewSize); }

private:
  TBytesStream FInner;
};

TBytes Content(TStream& AStream)
{
  // Reads the whole stream from position 0 and leaves its position at the end.
  TBytes lContent(static_cast<std::size_t>(AStream.Size()));
  AStream.SetPosition(0);
  AStream.ReadBuffer(lContent.data(), AStream.Size());
  return lContent;
}

TEST(TAESEncryption, ByteStreamsAndOtherStreamsGiveTheSameResult)
{
  TAESEncryption lCipher;
  Configure(lCipher, TAESType::atECB, TKeyLength::kl256, cKey32, TPaddingMode::PKCS7);
  const TBytes lPlain(40, 'p');
  const TBytes lExpected = Encrypt(lCipher, lPlain);
  // Forty bytes with PKCS7 padding become three blocks, 48 bytes. The loop expects that and the
  // input position of 40 for all four pairings of byte and foreign streams.
  ASSERT_EQ(lExpected.size(), 48u);
  for (const bool lForeignInput : {false, true})
    for (const bool lForeignOutput : {false, true}) {
      std::unique_ptr<TStream> lInput =
          lForeignInput ? std::unique_ptr<TStream>(new TForeignStream(lPlain)) : std::make_unique<TBytesStream>(lPlain);
      std::unique_ptr<TStream> lOutput =
          lForeignOutput ? std::unique_ptr<TStream>(new TForeignStream) : std::make_unique<TBytesStream>();
      lCipher.EncryptStream(*lInput, *lOutput);
      EXPECT_EQ(lInput->Position(), 40) << lForeignInput << lForeignOutput;
      EXPECT_EQ(lOutput->Position(), 48) << lForeignInput << lForeignOutput;
      EXPECT_EQ(Content(*lOutput), lExpected) << lForeignInput << lForeignOutput;
      // The output stream is rewound because decryption reads from the current position.
      lOutput->SetPosition(0);
      TBytesStream lBack;
      ASSERT_TRUE(lCipher.DecryptStream(*lOutput, lBack));
      EXPECT_EQ(Content(lBack), lPlain);
    }
}

TEST(TAESEncryption, OneStreamAsInputAndOutputGetsTheResultAfterItsContent)
{
  TAESEncryption lCipher;
  Configure(lCipher, TAESType::atECB, TKeyLength::kl256, cKey32, TPaddingMode::nopadding);
  const TBytes lPlain(16 * 1024, 'p'); // grows the array past its first step while it is read
  TBytesStream lStream(lPlain);
  // The input and the output are one stream, so the ciphertext is written after the 16 KiB of
  // plaintext, and the expected content is the plaintext followed by the ciphertext.
  lCipher.EncryptStream(lStream, lStream);
  TBytes lExpected = lPlain;
  const TBytes lCipherText = Encrypt(lCipher, lPlain);
  lExpected.insert(lExpected.end(), lCipherText.begin(), lCipherText.end());
  EXPECT_EQ(Content(lStream), lExpected);
}

TEST(TAESEncryption, OutputPositionedInsideItsContentIsOverwrittenFromThere)
{
  TAESEncryption lCipher;
  Configure(lCipher, TAESType::atECB, TKeyLength::kl256, cKey32, TPaddingMode::nopadding);
  const TBytes lPlain(16, 'p');
  TBytesStream lInput(lPlain), lOutput(TBytes(40, 'o'));
  // From position 8, the 16 ciphertext bytes overwrite bytes 8 to 23 and leave the position at 24.
  // The size stays 40.
  lOutput.SetPosition(8);
  lCipher.EncryptStream(lInput, lOutput);
  TBytes lExpected(40, 'o');
  const TBytes lCipherText = Encrypt(lCipher, lPlain);
  std::copy(lCipherText.begin(), lCipherText.end(), lExpected.begin() + 8);
  EXPECT_EQ(lOutput.Position(), 24);
  EXPECT_EQ(Content(lOutput), lExpected);
}

TEST(TAESEncryption, FailedDecryptionLeavesTheOutputAsItWas)
{
  TAESEncryption lCipher;
  Configure(lCipher, TAESType::atCBC, TKeyLength::kl256, cKey32, TPaddingMode::PKCS7);
  // Sixty-four bytes are a vector and three blocks whose padding fails. The output holds "kept"
  // and is positioned at its end, 4.
  TBytesStream lInput(TBytes(64, 1)), lOutput(TBytes{'k', 'e', 'p', 't'});
  lOutput.Seek(0, TSeekOrigin::soEnd);
  EXPECT_FALSE(lCipher.DecryptStream(lInput, lOutput));
  EXPECT_EQ(lOutput.Position(), 4);
  EXPECT_EQ(Content(lOutput), (TBytes{'k', 'e', 'p', 't'}));
  // What the cipher wrote before the padding failed is wiped from the array, not only cut off.
  const TBytes& lArray = lOutput.Bytes();
  EXPECT_TRUE(std::all_of(lArray.begin() + 4, lArray.end(), [](std::uint8_t AByte) { return AByte == 0; }));
}

} // namespace
