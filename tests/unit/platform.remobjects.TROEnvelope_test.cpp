/*
 * Tests for sealing messages into authenticated envelopes and opening them again. An envelope is a
 * four-byte magic, a twelve-byte nonce, ciphertext as long as the message and a sixteen-byte tag,
 * 32 bytes of overhead in all. Open returns an empty optional instead of raising for any envelope
 * it cannot parse or authenticate.
 */
#include "platform/remobjects/TROEnvelope.h"

#include "tests/support/HexBytes.h"

#include <gtest/gtest.h>

namespace {

// The example of docs/envelope.md, made with another AES-GCM implementation.
const std::string cKeyText = "0123456789ABCDEF0123456789ABCDEF01234567";
// The plaintext inside cDocumentedEnvelope; its 11 bytes plus 32 of overhead give the 43 bytes
// listed.
const TBytes cMessage = HexBytes("54 52 42 31 02 00 01 00 00 00 00");
const TBytes cDocumentedEnvelope = HexBytes(R"(
  54 52 45 31
  01 02 03 04 05 06 07 08 09 0A 0B 0C
  55 78 DB 87 6D 3D 13 3B 02 CC 82
  08 5E B5 2F 6B A7 9C C9 EE E0 AE 6E 57 BB 56 08)");

TEST(TROEnvelope, OpensTheDocumentedEnvelope)
{
  const std::optional<TBytes> lMessage = TROEnvelope::Open(cDocumentedEnvelope, cKeyText);
  ASSERT_TRUE(lMessage.has_value());
  EXPECT_EQ(*lMessage, cMessage);
}

TEST(TROEnvelope, SealsWithMagicAFreshNonceAndTagAndOpensAgain)
{
  const TBytes lFirst = TROEnvelope::Seal(cMessage, cKeyText);
  const TBytes lSecond = TROEnvelope::Seal(cMessage, cKeyText);
  ASSERT_EQ(lFirst.size(), cMessage.size() + 32);
  EXPECT_TRUE(TROEnvelope::IsEnvelope(lFirst));
  // Bytes 4 to 15 are the nonce; two seals of the same message with the same key must differ
  // there.
  EXPECT_NE(TBytes(lFirst.begin() + 4, lFirst.begin() + 16), TBytes(lSecond.begin() + 4, lSecond.begin() + 16))
      << "every envelope needs a nonce of its own";
  EXPECT_EQ(TROEnvelope::Open(lFirst, cKeyText), cMessage);
  EXPECT_EQ(TROEnvelope::Open(lSecond, cKeyText), cMessage);
}

TEST(TROEnvelope, EmptyMessageRoundTrips)
{
  EXPECT_EQ(TROEnvelope::Open(TROEnvelope::Seal({}, cKeyText), cKeyText), TBytes{});
}

struct TTamperCase {
  const char* Name;
  TBytes Envelope;
  std::string KeyText;
};

// Test names and failure output show the case by its name.
void PrintTo(const TTamperCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

TBytes Flipped(std::size_t AIndex)
{
  // Copies the documented envelope and flips the lowest bit of one byte; AIndex must be below its
  // size.
  TBytes lResult = cDocumentedEnvelope;
  lResult[AIndex] ^= 0x01;
  return lResult;
}

class DoesNotOpen : public testing::TestWithParam<TTamperCase> {};

TEST_P(DoesNotOpen, GivesNothing)
{
  EXPECT_FALSE(TROEnvelope::Open(GetParam().Envelope, GetParam().KeyText).has_value());
}

// Index 4 lies in the nonce, 20 in the ciphertext and the last byte in the tag. A key that differs
// only in letter case is refused too. NoMagic passes the bare message, and ShorterThanOverhead
// passes six bytes that begin with the magic.
INSTANTIATE_TEST_SUITE_P(
    Faults, DoesNotOpen,
    testing::Values(TTamperCase{"WrongKey", cDocumentedEnvelope, "0123456789ABCDEF0123456789ABCDEF01234568"},
                    TTamperCase{"KeyInOtherCase", cDocumentedEnvelope, "0123456789abcdef0123456789abcdef01234567"},
                    TTamperCase{"NonceChanged", Flipped(4), cKeyText},
                    TTamperCase{"CipherTextChanged", Flipped(20), cKeyText},
                    TTamperCase{"TagChanged", Flipped(cDocumentedEnvelope.size() - 1), cKeyText},
                    TTamperCase{"TagCutOff", TBytes(cDocumentedEnvelope.begin(), cDocumentedEnvelope.end() - 1),
                                cKeyText},
                    TTamperCase{"ShorterThanOverhead", HexBytes("54 52 45 31 00 00"), cKeyText},
                    TTamperCase{"NoMagic", cMessage, cKeyText}),
    [](const testing::TestParamInfo<TTamperCase>& AInfo) { return AInfo.param.Name; });

} // namespace
