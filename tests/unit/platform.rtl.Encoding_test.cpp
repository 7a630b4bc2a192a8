#include "platform/rtl/Encoding.h"

#include <gtest/gtest.h>

#include <vector>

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

std::vector<std::uint8_t> LittleEndian(std::u16string_view AUnits)
{
  std::vector<std::uint8_t> lBytes;
  for (const char16_t lUnit : AUnits) {
    lBytes.push_back(static_cast<std::uint8_t>(lUnit));
    lBytes.push_back(static_cast<std::uint8_t>(lUnit >> 8));
  }
  return lBytes;
}

// The UTF-16LE conversions go through ASCII eight characters at a time: texts whose first other
// character, surrogate or ill-formed byte falls before, on and after each word's edge, read from an
// odd address too.
TEST(Encoding, Utf16LEConversionsAgreeWithTheUnitConversionsAtEveryWordEdge)
{
  const std::string lOthers[] = {"",     "\xC3\xA4", "\xE2\x82\xAC",      "\xF0\x9F\x98\x80",
                                 "\xFF", "\x7F",     std::string(1, '\0')};
  const std::u16string lLoneSurrogates[] = {u"\xD83D", u"\xDE00", u"\xD83Dx"};
  for (std::size_t lAscii = 0; lAscii <= 25; ++lAscii)
    for (const std::string& lOther : lOthers) {
      const std::string lText = std::string(lAscii, 'a') + lOther + "tail of the text";
      const std::u16string lUnits = Utf8ToUtf16(lText);
      std::vector<std::uint8_t> lWritten(2 * lText.size() + 1);
      const std::size_t lCount = Utf8ToUtf16LE(lText, lWritten.data() + 1);
      lWritten.erase(lWritten.begin());
      lWritten.resize(2 * lCount);
      EXPECT_EQ(lWritten, LittleEndian(lUnits)) << lAscii << " " << lOther;

      std::vector<std::uint8_t> lOdd = LittleEndian(lUnits);
      lOdd.insert(lOdd.begin(), 0xEE);
      EXPECT_EQ(Utf16LEToUtf8(lOdd.data() + 1, lUnits.size()), Utf16ToUtf8(lUnits)) << lAscii << " " << lOther;
    }
  for (std::size_t lAscii = 0; lAscii <= 17; ++lAscii)
    for (const std::u16string& lLone : lLoneSurrogates) {
      const std::u16string lUnits = std::u16string(lAscii, u'a') + lLone + u"b";
      EXPECT_EQ(Utf16LEToUtf8(LittleEndian(lUnits).data(), lUnits.size()),
                std::string(lAscii, 'a') + Utf16ToUtf8(lLone) + "b")
          << lAscii;
    }
  // Inside the second word: a unit from U+0080 to U+00FF, and one above U+00FF whose low byte is ASCII.
  for (const auto& [lUnits, lUtf8] : {std::pair{u"abcdefghabc\u00E4efgh", "abcdefghabc\xC3\xA4"
                                                                          "efgh"},
                                      std::pair{u"abcdefghabc\u0141efgh", "abcdefghabc\xC5\x81"
                                                                          "efgh"}})
    EXPECT_EQ(Utf16LEToUtf8(LittleEndian(lUnits).data(), std::u16string_view(lUnits).size()), lUtf8);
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
