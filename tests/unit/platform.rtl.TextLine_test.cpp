/*
 * Tests TextLine, which makes one line of at most the given number of UTF-16 units. Controls,
 * breaks, separators and bidirectional marks become blanks, and blanks at the ends are trimmed.
 * Ill-formed UTF-8 becomes U+FFFD. A cut drops a surrogate pair whole rather than splitting it,
 * and adds no marker.
 */
#include "platform/rtl/TextLine.h"

#include <gtest/gtest.h>

namespace {

struct TLineCase {
  const char* Name;
  std::string Text;
  std::size_t Units;
  std::string Expected;
};

TEST(TextLine, KeepsOneLineOfAtMostTheUnitsAsked)
{
  // CR LF gives two blanks, one for each character. Text made only of controls trims to nothing,
  // and 300 characters are cut to exactly 200.
  const TLineCase lCases[] = {
      {"plain", "Forbidden", 200, "Forbidden"},
      {"empty", "", 200, ""},
      {"only controls", "\r\n\t\x1B", 200, ""},
      {"trimmed", "  Forbidden \t", 200, "Forbidden"},
      {"CR and LF start no line", "Denied\r\nX-Injected: 1\rmore", 200, "Denied  X-Injected: 1 more"},
      {"escape and DEL", "red\x1B[31m\x7F!", 200, "red [31m !"},
      {"NUL", std::string("a\0b", 3), 200, "a b"},
      {"C1 controls, NEL included",
       "a\xC2\x85"
       "b\xC2\x9B"
       "c",
       200, "a b c"},
      {"line and paragraph separators",
       "a\xE2\x80\xA8"
       "b\xE2\x80\xA9"
       "c",
       200, "a b c"},
      {"bidirectional overrides and isolates",
       "\xE2\x80\xAE"
       "abc\xE2\x81\xA6"
       "d\xE2\x80\x8F",
       200, "abc d"},
      {"letters beyond ASCII stay", "Zugriff verweigert: \xC3\xA4\xE2\x82\xAC", 200,
       "Zugriff verweigert: \xC3\xA4\xE2\x82\xAC"},
      {"ill-formed UTF-8",
       "a\xFF"
       "b",
       200,
       "a\xEF\xBF\xBD"
       "b"},
      {"cut at the units", std::string(300, 'x'), 200, std::string(200, 'x')},
      {"leading controls do not count", std::string(300, '\n') + "Denied", 200, "Denied"},
      {"a surrogate pair is never cut", std::string(199, 'x') + "\xF0\x9F\x98\x80", 200, std::string(199, 'x')},
      {"a pair that fits stays", std::string(198, 'x') + "\xF0\x9F\x98\x80", 200,
       std::string(198, 'x') + "\xF0\x9F\x98\x80"},
  };
  for (const TLineCase& lCase : lCases)
    EXPECT_EQ(TextLine(lCase.Text, lCase.Units), lCase.Expected) << lCase.Name;
}

} // namespace
