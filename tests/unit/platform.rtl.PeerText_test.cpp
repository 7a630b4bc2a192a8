#include "platform/rtl/PeerText.h"

#include <gtest/gtest.h>

namespace {

struct TPeerTextCase {
  const char* Name;
  std::string Text;
  std::size_t Units;
  TPeerTextLines Lines;
  std::string Expected;
};

constexpr auto cKeep = TPeerTextLines::Keep;
constexpr auto cJoin = TPeerTextLines::Join;

TEST(PeerText, CleansAndCutsWhatAPeerWrote)
{
  const TPeerTextCase lCases[] = {
      {"plain", "Forbidden", 200, cJoin, "Forbidden"},
      {"empty", "", 200, cJoin, ""},
      {"only controls", "\r\n\t\x1B", 200, cJoin, ""},
      {"trimmed", "  Forbidden \t", 200, cJoin, "Forbidden"},
      {"joined breaks start no line", "Denied\r\nX-Injected: 1\rmore\nend", 200, cJoin,
       "Denied X-Injected: 1 more end"},
      {"kept breaks stay breaks", "first\r\nsecond\rthird\nfourth", 200, cKeep, "first\nsecond\nthird\nfourth"},
      {"kept breaks are trimmed at the ends", "\r\n\r\nline\r\n\r\n", 200, cKeep, "line"},
      {"escape and DEL", "red\x1B[31m\x7F!", 200, cKeep, "red [31m !"},
      {"tab", "a\tb", 200, cKeep, "a b"},
      {"NUL", std::string("a\0b", 3), 200, cKeep, "a b"},
      {"C1 controls, NEL included",
       "a\xC2\x85"
       "b\xC2\x9B"
       "c",
       200, cKeep, "a b c"},
      {"line and paragraph separators",
       "a\xE2\x80\xA8"
       "b\xE2\x80\xA9"
       "c",
       200, cKeep, "a b c"},
      {"bidirectional overrides and isolates",
       "\xE2\x80\xAE"
       "abc\xE2\x81\xA6"
       "d\xE2\x80\x8F",
       200, cKeep, "abc d"},
      {"letters beyond ASCII stay", "Zugriff verweigert: \xC3\xA4\xE2\x82\xAC", 200, cKeep,
       "Zugriff verweigert: \xC3\xA4\xE2\x82\xAC"},
      {"ill-formed UTF-8",
       "a\xFF"
       "b",
       200, cKeep,
       "a\xEF\xBF\xBD"
       "b"},
      {"cut with the count of what was left out", std::string(300, 'x'), 200, cKeep,
       std::string(200, 'x') + " \xE2\x80\xA6 (100 more characters)"},
      {"exactly the units is not cut", std::string(200, 'x'), 200, cKeep, std::string(200, 'x')},
      {"blanks after the units are no cut", std::string(200, 'x') + " \r\n", 200, cKeep, std::string(200, 'x')},
      {"the count is of UTF-16 code units", std::string(4, 'x') + "\xC3\xA4\xF0\x9F\x98\x80", 4, cKeep,
       "xxxx \xE2\x80\xA6 (3 more characters)"},
      {"leading blanks and breaks do not count", std::string(300, '\n') + "Denied", 200, cKeep, "Denied"},
      {"a surrogate pair is never cut", std::string(199, 'x') + "\xF0\x9F\x98\x80", 200, cKeep,
       std::string(199, 'x') + " \xE2\x80\xA6 (2 more characters)"},
      {"a pair that fits stays", std::string(198, 'x') + "\xF0\x9F\x98\x80", 200, cKeep,
       std::string(198, 'x') + "\xF0\x9F\x98\x80"},
      {"CR LF at the cut is one break", "ab\r\ncd", 3, cKeep, "ab \xE2\x80\xA6 (2 more characters)"},
  };
  for (const TPeerTextCase& lCase : lCases)
    EXPECT_EQ(PeerText(lCase.Text, lCase.Units, lCase.Lines), lCase.Expected) << lCase.Name;
}

TEST(PeerText, ShowsTwoThousandCharactersOfAHugeText)
{
  const std::string lHuge(50 * 1024 * 1024, 'A');
  EXPECT_EQ(PeerText(lHuge), std::string(cPeerTextLength, 'A') + " \xE2\x80\xA6 (" +
                                 std::to_string(lHuge.size() - cPeerTextLength) + " more characters)");
}

} // namespace
