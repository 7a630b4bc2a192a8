#include "platform/rtl/Encoding.h"

#include <gtest/gtest.h>

namespace {

struct TUtf8Case {
  const char* Name;
  std::string Utf8;
  std::u16string Utf16;
};

TEST(Encoding, Utf8ToUtf16DecodesAndReplacesIllFormedSubsequences)
{
  const TUtf8Case lCases[] = {
      {"empty", "", u""},
      {"ascii with NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"two and three bytes", "\xC3\xA4\xE2\x82\xAC", u"\u00E4\u20AC"},
      {"four bytes give a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"truncated at the end", "a\xC3", u"a\uFFFD"},
      {"truncated before ascii",
       "\xE2\x82"
       "A",
       u"\uFFFDA"},
      {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"stray continuation and FF", "\x80\xFF", u"\uFFFD\uFFFD"},
  };
  for (const auto& lCase : lCases)
    EXPECT_EQ(Utf8ToUtf16(lCase.Utf8), lCase.Utf16) << lCase.Name;
}

TEST(Encoding, Utf16ToUtf8JoinsPairsAndReplacesLoneSurrogates)
{
  EXPECT_EQ(Utf16ToUtf8(u"\u00E4\u20AC\xD83D\xDE00"), "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(u"a\xD83D"), "a\xEF\xBF\xBD");
}

TEST(Encoding, Win1252ByteOfEveryRange)
{
  const struct {
    char32_t Char;
    std::uint8_t Byte;
  } lCases[] = {
      {U'A', 0x41},   {0x00, 0x00},   {0x7F, 0x7F},   {0xA0, 0xA0},   {0xE9, 0xE9},   {0xFF, 0xFF},
      {0x20AC, 0x80}, {0x2122, 0x99}, {0x0178, 0x9F}, {0x201A, 0x82}, {0x0081, 0x81}, {0x009D, 0x9D},
      {0x0080, '?'},  {0x009F, '?'},  {0x0100, '?'},  {0xFFFD, '?'},  {0xD800, '?'},  {0x1F600, '?'},
  };
  for (const auto& lCase : lCases)
    EXPECT_EQ(Win1252ByteOf(lCase.Char), lCase.Byte) << std::hex << static_cast<unsigned>(lCase.Char);
}

TEST(Encoding, Utf8ToWin1252GivesOneBytePerCharacter)
{
  EXPECT_EQ(Utf8ToWin1252("Gr\xC3\xBC\xC3\x9F"
                          "e \xE2\x82\xAC"),
            (TBytes{'G', 'r', 0xFC, 0xDF, 'e', ' ', 0x80}));
  EXPECT_EQ(Utf8ToWin1252("\xF0\x9F\x98\x80|\xC4\x80|\xC3"), (TBytes{'?', '|', '?', '|', '?'}));
  EXPECT_TRUE(Utf8ToWin1252("").empty());
}

} // namespace
