#include "platform/rtl/PeerText.h"
#include "platform/rtl/ProxyCredentials.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProxyCredentials, BasicCredentialsAreTheBase64OfUserColonPassword)
{
  EXPECT_EQ(BasicCredentials("Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  EXPECT_EQ(BasicCredentials("", ""), "Basic Og==");
}

struct THideCase {
  const char* Name;
  std::string Password;
  std::string Text;
  std::string Expected;
};

const std::string cUser = "anna";

// What a proxy or server may echo, and what the gate shows of it. A short password counts only where it
// stands alone: inside words, host names, addresses and numbers it is left, so the text stays readable and
// its gaps tell nothing.
TEST(ProxyCredentials, TheGateHidesThePasswordWhereItStandsAndTheTokenEverywhere)
{
  const std::string lToken = BasicCredentials(cUser, "pwsecret").substr(6);
  const THideCase lCases[] = {
      {"e alone", "e", "password e refused", "password *** refused"},
      {"e in words stays", "e", "refused CONNECT to appserver1.tarvo.example:443: status 401 Unauthorized",
       "refused CONNECT to appserver1.tarvo.example:443: status 401 Unauthorized"},
      {"e at both ends", "e", "e:e", "***:***"},
      {"1 alone", "1", "user anna, password 1", "user anna, password ***"},
      {"1 in numbers stays", "1", "status 401, port 1080, 21 hops", "status 401, port 1080, 21 hops"},
      {"er alone and in words", "er", "Fehler: er (Server)", "Fehler: *** (Server)"},
      {"pw beside punctuation", "pw", "pw=pw; pwd=x", "***=***; pwd=x"},
      {"a long password everywhere", "pwsecret", "xpwsecretx and pwsecret", "x***x and ***"},
      {"repeated, one run", "pwsecret", "pwsecretpwsecret!", "***!"},
      {"the token", "pwsecret", "You sent: Proxy-Authorization: Basic " + lToken + " ok",
       "You sent: Proxy-Authorization: Basic *** ok"},
      {"the token inside a word", "pwsecret", "x" + lToken + "y", "x***y"},
      {"a short password beyond ASCII", "\xC3\xA9", "mot \xC3\xA9 / caf\xC3\xA9", "mot *** / caf\xC3\xA9"},
      {"a password that holds the mask", "***", "a***b", "a***b"},
  };
  for (const THideCase& lCase : lCases)
    EXPECT_EQ(TPeerTextGate(cUser, lCase.Password).Line(lCase.Text), lCase.Expected) << lCase.Name;
}

// The gate blanks what would not show; a password with a blank is hidden however the peer wrote the blank,
// so blanking cannot rebuild it.
TEST(ProxyCredentials, APasswordIsHiddenWhereThePeerWroteAnyBlankOfItsOwn)
{
  const TPeerTextGate lGate(cUser, "pw secret");
  const struct {
    const char* Name;
    std::string Blank;
  } lBlanks[] = {
      {"blank", " "},
      {"tab", "\t"},
      {"line feed", "\n"},
      {"carriage return", "\r"},
      {"CR LF", "\r\n"},
      {"DEL", "\x7F"},
      {"zero-width space", "\xE2\x80\x8B"},
      {"frame marker", "\xEF\xB7\x90"},
      {"line separator", "\xE2\x80\xA8"},
  };
  for (const auto& lBlank : lBlanks) {
    const std::string lText = "x pw" + lBlank.Blank + "secret y";
    EXPECT_EQ(lGate.Line(lText), "x *** y") << lBlank.Name;
    EXPECT_EQ(lGate.Text(lText), "x *** y") << lBlank.Name;
  }
  // What does not show as the password stays.
  EXPECT_EQ(lGate.Line("pw  secret, pwsecret"), "pw  secret, pwsecret");
  EXPECT_EQ(lGate.Line("pw\xC2\xA0secret"), "pw\xC2\xA0secret");
  // Blanks at a password's ends are none the text must show: a further line's indentation may make them.
  EXPECT_EQ(TPeerTextGate(cUser, "  secret").Text("x\nsecret"), "x\n    ***");
}

TEST(ProxyCredentials, NothingIsHiddenForACallThatSentNoCredentials)
{
  EXPECT_EQ(TPeerTextGate().Line("pwsecret e 1 Basic Og=="), "pwsecret e 1 Basic Og==");
  // A user without a password still sent a token.
  EXPECT_EQ(TPeerTextGate("Aladdin", "").Line("Basic QWxhZGRpbjo="), "Basic ***");
}

// Hidden first, then cut: no cut leaves the start of the password or of its token.
TEST(ProxyCredentials, APasswordAtTheCutIsHiddenWhole)
{
  const TPeerTextGate lGate(cUser, "pwsecret");
  EXPECT_EQ(lGate.Text(std::string(1995, 'x') + "pwsecret tail"),
            std::string(1995, 'x') + "*** t \xE2\x80\xA6 (3 more characters)");
  EXPECT_EQ(lGate.Text(std::string(1999, 'x') + "pwsecret"),
            std::string(1999, 'x') + " \xE2\x80\xA6 (8 more characters)");
  const std::string lToken = BasicCredentials(cUser, "pwsecret").substr(6);
  EXPECT_EQ(lGate.Line(std::string(195, 'r') + lToken), std::string(195, 'r') + "***");
  EXPECT_EQ(lGate.Line(std::string(198, 'r') + lToken),
            std::string(198, 'r') + " \xE2\x80\xA6 (" + std::to_string(lToken.size()) + " more characters)");
}

std::vector<TTextRun> Runs(std::string_view AText, std::string_view AToken, std::string_view APassword)
{
  std::vector<TTextRun> lRuns;
  TCredentialRuns lFinder(AText, AToken, APassword);
  while (const std::optional<TTextRun> lRun = lFinder.Next())
    lRuns.push_back(*lRun);
  return lRuns;
}

std::vector<TTextRun> Occurrences(std::string_view AText, std::string_view APattern, bool AWholeWord)
{
  std::vector<TTextRun> lFound;
  TPatternOccurrences lOccurrences(AText, APattern, AWholeWord);
  while (const std::optional<TTextRun> lOccurrence = lOccurrences.Next())
    lFound.push_back(*lOccurrence);
  return lFound;
}

struct TOccurrenceCase {
  const char* Name;
  std::string Text;
  std::string Pattern;
  bool WholeWord;
  std::vector<TTextRun> Expected;
};

TEST(ProxyCredentials, OccurrencesOfOnePattern)
{
  const TOccurrenceCase lCases[] = {
      {"a partial match falls back", "aaab", "aab", false, {{1, 4}}},
      {"a longer fallback", "abcabcabd", "abcabd", false, {{3, 9}}},
      {"overlapping", "aaaa", "aa", false, {{0, 2}, {1, 3}, {2, 4}}},
      {"none", "abc", "x", false, {}},
      {"at the text's ends", "pw pw", "pw", true, {{0, 2}, {3, 5}}},
      {"inside words none", "pwd spw pw1", "pw", true, {}},
      {"a letter beyond ASCII is a letter", "\xC3\xA4pw pw\xC3\xA4", "pw", true, {}},
      {"a dash beyond ASCII is no letter", "\xE2\x80\x94pw\xE2\x80\x94", "pw", true, {{3, 5}}},
      {"ill-formed UTF-8 is no letter", "\xFFpw\xC3", "pw", true, {{1, 3}}},
      {"a password of punctuation", "a-b - --", "-", true, {{4, 5}, {6, 7}, {7, 8}}},
      {"a password beyond ASCII", "\xC3\xA9 caf\xC3\xA9", "\xC3\xA9", true, {{0, 2}}},
      {"a blank is what shows as one", "apw\xE2\x80\x8Bsecret", "pw secret", false, {{1, 12}}},
      {"CR LF is one blank", "pw\r\nsecret pw\r\n\nsecret", "pw secret", false, {{0, 10}}},
      {"a short one too", "a\tb ab", "a b", true, {{0, 3}}},
      {"blanks at the pattern's ends are no part of it", "a secret", " \tsecret ", false, {{2, 8}}},
      {"a pattern of blanks never occurs", "a  b", "  ", false, {}},
      {"ill-formed bytes show as U+FFFD",
       "a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b",
       false,
       {{0, 3}}},
  };
  for (const TOccurrenceCase& lCase : lCases)
    EXPECT_EQ(Occurrences(lCase.Text, lCase.Pattern, lCase.WholeWord), lCase.Expected) << lCase.Name;
}

// Overlapping and touching occurrences are one run, also where the token that ends later holds an
// occurrence of the password that ended first.
TEST(ProxyCredentials, RunsJoinWhatOverlaps)
{
  EXPECT_EQ(Runs("ababab", "", "abab"), (std::vector<TTextRun>{{0, 6}}));
  EXPECT_EQ(Runs("xTOKEN-y", "TOKEN-", "OKEN"), (std::vector<TTextRun>{{1, 7}}));
  EXPECT_EQ(Runs("OKEN TOKEN", "TOKEN", "OKEN"), (std::vector<TTextRun>{{0, 4}, {5, 10}}));
  EXPECT_EQ(Runs("aaaa", "aaa", "aa"), (std::vector<TTextRun>{{0, 4}}));
  EXPECT_TRUE(Runs("no credentials here", "", "").empty());
}

} // namespace
