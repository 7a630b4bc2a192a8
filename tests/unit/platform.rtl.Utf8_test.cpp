#include "platform/rtl/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TLengthCase {
  const char* Name;
  std::string Text;
  std::size_t Units;
};

// Long runs of ASCII are counted in blocks; whatever stands in or across a block counts as one character
// would.
TEST(Utf8, Utf16LengthCountsAsTheRunTimeLibrary)
{
  const TLengthCase lCases[] = {
      {"empty", "", 0},
      {"ASCII across many blocks", std::string(1000, 'a'), 1000},
      {"a letter beyond ASCII in the middle of a block", std::string(70, 'a') + "\xC3\xA4" + std::string(70, 'b'), 141},
      {"a pair across a block's end", std::string(62, 'a') + "\xF0\x9F\x98\x80" + std::string(64, 'b'), 128},
      {"ill-formed bytes count one each", std::string(63, 'a') + "\xFF\xC3(" + std::string(64, 'b'), 130},
      {"a sequence cut at the end", std::string(64, 'a') + "\xE2\x82", 66},
  };
  for (const TLengthCase& lCase : lCases)
    EXPECT_EQ(Utf16Length(lCase.Text), lCase.Units) << lCase.Name;
}

TEST(Utf8, CharactersAtAndBefore)
{
  const std::string lText = "a\xC3\xA4\xF0\x9F\x98\x80\xFF";
  EXPECT_EQ(Utf8CharAt(lText, 1).CodePoint, U'\u00E4');
  EXPECT_EQ(Utf8CharAt(lText, 3).CodePoint, U'\U0001F600');
  EXPECT_EQ(Utf8CharAt(lText, 3).Length, 4u);
  EXPECT_EQ(Utf8CharAt(lText, 7).CodePoint, U'\uFFFD');
  EXPECT_EQ(Utf8CharBefore(lText, 3).CodePoint, U'\u00E4');
  EXPECT_EQ(Utf8CharBefore(lText, 7).CodePoint, U'\U0001F600');
  EXPECT_EQ(Utf8CharBefore(lText, 8).CodePoint, U'\uFFFD');
  // Inside a sequence, the byte before is no character of its own.
  EXPECT_EQ(Utf8CharBefore(lText, 5).CodePoint, U'\uFFFD');
  EXPECT_EQ(Utf8CharBefore(lText, 5).Length, 1u);
}

// Encoding reads back as the code point, at each length.
TEST(Utf8, EncodedReadsBack)
{
  for (const char32_t lCodePoint : {U'\0', U'A', U'\u00E4', U'\u07FF', U'\u0800', U'\u20AC', U'\uFFFF', U'\U00010000',
                                    U'\U0001F600', U'\U0010FFFF'}) {
    const std::string lBytes = Utf8Encoded(lCodePoint);
    EXPECT_EQ(Utf8CharAt(lBytes, 0).CodePoint, lCodePoint) << std::hex << unsigned(lCodePoint);
    EXPECT_EQ(Utf8CharAt(lBytes, 0).Length, lBytes.size()) << std::hex << unsigned(lCodePoint);
  }
}

} // namespace
