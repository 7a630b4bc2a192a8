#include "platform/rtl/PeerText.h"

#include <gtest/gtest.h>

namespace {

const std::string cEllipsis = " \xE2\x80\xA6 ";

struct TShownCase {
  const char* Name;
  std::string Text;
  std::string Expected;
};

TEST(PeerText, ALineIsCleanedAndCut)
{
  const TShownCase lCases[] = {
      {"plain", "Forbidden", "Forbidden"},
      {"empty", "", ""},
      {"trimmed", "  Forbidden \t", "Forbidden"},
      {"breaks start no line", "Denied\r\nX-Injected: 1\rmore\nend", "Denied X-Injected: 1 more end"},
      {"escape and DEL", "red\x1B[31m\x7F!", "red [31m !"},
      {"NUL", std::string("a\0b", 3), "a b"},
      {"letters beyond ASCII stay", "Zugriff verweigert: \xC3\xA4\xE2\x82\xAC",
       "Zugriff verweigert: \xC3\xA4\xE2\x82\xAC"},
      {"ill-formed UTF-8", "a\xFF\xC3(b", "a\xEF\xBF\xBD\xEF\xBF\xBD(b"},
      {"cut with the count of what was left out", std::string(300, 'x'),
       std::string(200, 'x') + cEllipsis + "(100 more characters)"},
      {"one character left out", std::string(201, 'x'), std::string(200, 'x') + cEllipsis + "(1 more character)"},
      {"exactly the length is not cut", std::string(200, 'x'), std::string(200, 'x')},
      {"blanks after the length are no cut", std::string(200, 'x') + " \r\n", std::string(200, 'x')},
      {"the count is of UTF-16 code units", std::string(200, 'x') + "\xC3\xA4\xF0\x9F\x98\x80",
       std::string(200, 'x') + cEllipsis + "(3 more characters)"},
      {"leading blanks and breaks do not count", std::string(300, '\n') + "Denied", "Denied"},
      {"a surrogate pair is never cut", std::string(199, 'x') + "\xF0\x9F\x98\x80",
       std::string(199, 'x') + cEllipsis + "(2 more characters)"},
      {"a pair that fits stays", std::string(198, 'x') + "\xF0\x9F\x98\x80",
       std::string(198, 'x') + "\xF0\x9F\x98\x80"},
      {"blanks before the cut are the rest's", std::string(199, 'x') + "   yz",
       std::string(199, 'x') + cEllipsis + "(5 more characters)"},
      {"a text that shows nothing says so", "\r\n\t\x1B ", "(5 characters without readable text)"},
      {"one invisible character", "\xE2\x80\x8B", "(1 character without readable text)"},
  };
  for (const TShownCase& lCase : lCases)
    EXPECT_EQ(TPeerTextGate().Line(lCase.Text), lCase.Expected) << lCase.Name;
}

// Only what is visible and ordinary in a line shows: every other character is a blank, by its Unicode
// category, so none can reorder, hide or break what follows it, or mean anything to the box's layout.
TEST(PeerText, WhatIsNotVisibleInALineIsABlank)
{
  const TShownCase lCases[] = {
      {"tab", "a\tb", "a b"},
      {"C1 controls, NEL included",
       "a\xC2\x85"
       "b\xC2\x9B"
       "c",
       "a b c"},
      {"line and paragraph separators",
       "a\xE2\x80\xA8"
       "b\xE2\x80\xA9"
       "c",
       "a b c"},
      {"right-to-left override and isolates",
       "\xE2\x80\xAE"
       "abc\xE2\x81\xA6"
       "d\xE2\x80\x8F",
       "abc d"},
      {"Arabic letter mark",
       "a\xD8\x9C"
       "b",
       "a b"},
      {"zero-width space",
       "a\xE2\x80\x8B"
       "b",
       "a b"},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "a\xEF\xBB\xBF"
       "b",
       "a b"},
      {"soft hyphen",
       "a\xC2\xAD"
       "b",
       "a b"},
      {"language tag beyond the BMP",
       "a\xF3\xA0\x80\x81"
       "b",
       "a b"},
      {"the frame markers U+FDD0 and U+FDD1",
       "a\xEF\xB7\x90"
       "Erfolgreich\xEF\xB7\x91"
       "b",
       "a Erfolgreich b"},
      {"noncharacters U+FFFE, U+FFFF and U+10FFFF",
       "a\xEF\xBF\xBE"
       "b\xEF\xBF\xBF"
       "c\xF4\x8F\xBF\xBF"
       "d",
       "a b c d"},
      {"private use",
       "a\xEE\x80\x80"
       "b\xF3\xB0\x80\x80"
       "c",
       "a b c"},
      {"unassigned, in a right-to-left block too",
       "a\xCD\xB8"
       "b\xD6\x90"
       "c",
       "a b c"},
      {"the object replacement character is a symbol and stays", "a\xEF\xBF\xBC", "a\xEF\xBF\xBC"},
      {"letters, marks and numbers of any script stay", "\xD7\x90\xD8\xA8 e\xCC\x81 \xD9\xA3",
       "\xD7\x90\xD8\xA8 e\xCC\x81 \xD9\xA3"},
      {"a no-break space is a space separator and stays",
       "a\xC2\xA0"
       "b",
       "a\xC2\xA0"
       "b"},
      {"a visible character beyond the BMP stays",
       "a\xF0\x9F\x98\x80"
       "b",
       "a\xF0\x9F\x98\x80"
       "b"},
  };
  for (const TShownCase& lCase : lCases) {
    EXPECT_EQ(TPeerTextGate().Line(lCase.Text), lCase.Expected) << lCase.Name;
    EXPECT_EQ(TPeerTextGate().Text(lCase.Text), lCase.Expected) << lCase.Name;
  }
}

// A server's text of several lines stays several lines, but each further line is indented: no line of it
// reads as one of the program's own ("Erfolgreich", an announcement, the empty line between calls).
TEST(PeerText, FurtherLinesOfATextAreIndented)
{
  const TShownCase lCases[] = {
      {"breaks stay breaks", "first\r\nsecond\rthird\nfourth", "first\n    second\n    third\n    fourth"},
      {"a forged outcome", "Datenbank nicht erreichbar\r\nErfolgreich\r\n\r\nAufruf von XData Server 2 (",
       "Datenbank nicht erreichbar\n    Erfolgreich\n    Aufruf von XData Server 2 ("},
      {"blank lines and breaks at the ends go", "\r\n\r\nline\r\n \t \r\n\nnext\r\n\r\n", "line\n    next"},
      {"blanks at a line's end go, its indentation stays", "a  \n  b", "a\n      b"},
      {"separators are no breaks",
       "a\xE2\x80\xA8"
       "b",
       "a b"},
  };
  for (const TShownCase& lCase : lCases)
    EXPECT_EQ(TPeerTextGate().Text(lCase.Text), lCase.Expected) << lCase.Name;
}

TEST(PeerText, ATextShowsTwoThousandUnitsIndentationIncluded)
{
  const std::string lHuge(50 * 1024 * 1024, 'A');
  EXPECT_EQ(TPeerTextGate().Text(lHuge), std::string(cPeerTextLength, 'A') + cEllipsis + "(" +
                                             std::to_string(lHuge.size() - cPeerTextLength) + " more characters)");
  // 1,996 units, then a break and its indentation do not fit before the "b".
  EXPECT_EQ(TPeerTextGate().Text(std::string(1996, 'a') + "\nb"),
            std::string(1996, 'a') + cEllipsis + "(2 more characters)");
  // Ten thousand empty lines are no lines at all.
  EXPECT_EQ(TPeerTextGate().Text("a" + std::string(10000, '\n') + "b"), "a\n    b");
}

} // namespace

namespace {

// Of a text's start the gate shows nothing that a password or token running on past it could be part of,
// and counts what it does not show with the units after the start.
TEST(PeerText, TheStartOfALongerText)
{
  EXPECT_EQ(TPeerTextGate().Text("abc", 5), "abc \xE2\x80\xA6 (5 more characters)");
  EXPECT_EQ(TPeerTextGate().Line("a\r\nb", 1), "a b \xE2\x80\xA6 (1 more character)");
  // The token of anna:pwsecret is 20 bytes: the start's last 20 may begin it.
  EXPECT_EQ(TPeerTextGate("anna", "pwsecret").Text(std::string(40, 'a') + std::string(10, ' ') + "pwsec", 3),
            std::string(35, 'a') + " \xE2\x80\xA6 (23 more characters)");
  EXPECT_EQ(TPeerTextGate().Text("   ", 10), "\xE2\x80\xA6 (13 more characters)");
  EXPECT_EQ(TPeerTextGate().Text(std::string(2500, 'a'), 7),
            std::string(2000, 'a') + " \xE2\x80\xA6 (507 more characters)");
}

} // namespace
