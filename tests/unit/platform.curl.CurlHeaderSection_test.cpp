#include "platform/curl/CurlHeaderSection.h"
#include "platform/rtl/ProxyCredentials.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds ALines, each with its CR LF; false once one of them was refused.
bool Feed(TCurlHeaderSection& ASection, const std::vector<std::string>& ALines)
{
  for (const std::string& lLine : ALines)
    if (!ASection.Add(lLine + "\r\n"))
      return false;
  return true;
}

TEST(CurlHeaderSection, EveryHopsLinesCountTowardOneLimit)
{
  TCurlHeaderSection lSection(true, TPeerTextGate());
  const std::string lLine = "X-Filler: " + std::string(1000, 'f');
  std::vector<std::string> lConnect{"HTTP/1.1 200 Connection established"};
  std::vector<std::string> lAnswer{"HTTP/1.1 100 Continue", "", "HTTP/1.1 200 OK"};
  // Either side alone stays below the limit of 256 KiB.
  for (int lCount = 0; lCount < 130; ++lCount) {
    lConnect.push_back(lLine);
    lAnswer.push_back(lLine);
  }
  lConnect.push_back("");
  ASSERT_TRUE(Feed(lSection, lConnect));
  EXPECT_FALSE(lSection.AtProxy());
  EXPECT_FALSE(Feed(lSection, lAnswer));
  EXPECT_TRUE(lSection.TooLarge());
  // Nothing more is taken once past it.
  EXPECT_FALSE(lSection.Add("\r\n"));
}

TEST(CurlHeaderSection, KeepsTheLatestBlockAndItsTrailers)
{
  TCurlHeaderSection lSection(false, TPeerTextGate());
  ASSERT_TRUE(Feed(lSection, {"HTTP/1.1 100 Continue", "X-Interim: 1", "", "HTTP/1.1 200 Fine then", "A: 1", "B:  two",
                              "\t folded", "no colon", "", "X-Trailer: t", ""}));
  const THeaderList lExpected{{"A", "1"}, {"B", "two folded"}, {"X-Trailer", "t"}};
  EXPECT_EQ(lSection.Headers(), lExpected);
  EXPECT_EQ(lSection.Reason(), "Fine then");
  EXPECT_FALSE(lSection.InHead());
}

TEST(CurlHeaderSection, ReasonHidesTheProxyCredentialsBeforeItIsCut)
{
  TCurlHeaderSection lSection(true, TPeerTextGate("velmora", "Secret-1"));
  const std::string lToken = BasicCredentials("velmora", "Secret-1");
  ASSERT_TRUE(Feed(lSection, {"HTTP/1.1 407 " + std::string(190, 'r') + " " + lToken + " Secret-1"}));
  EXPECT_EQ(lSection.Reason().find("U2VjcmV0"), std::string::npos) << lSection.Reason();
  // Cut after hiding: a token cut first would no longer be found.
  EXPECT_EQ(lSection.Reason().rfind(std::string(190, 'r') + " Basic *** \xE2\x80\xA6 (", 0), 0u) << lSection.Reason();
}

struct TChallengeCase {
  const char* Name;
  std::vector<std::string> Answers; // every line of the proxy's answers to CONNECT
  bool BasicOnly;
};

void PrintTo(const TChallengeCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class CurlHeaderSectionChallenge : public testing::TestWithParam<TChallengeCase> {};

// Only a proxy that asked for Basic and nothing else, once, may get the password at once.
TEST_P(CurlHeaderSectionChallenge, BasicOnlyIsBasicAlone)
{
  TCurlHeaderSection lSection(true, TPeerTextGate("u", "p"));
  ASSERT_TRUE(Feed(lSection, GetParam().Answers));
  EXPECT_EQ(lSection.ProxyAskedForBasicOnly(), GetParam().BasicOnly);
}

const std::string c407 = "HTTP/1.1 407 Proxy Authentication Required";

INSTANTIATE_TEST_SUITE_P(
    Answers, CurlHeaderSectionChallenge,
    testing::Values(TChallengeCase{"Basic", {c407, "Proxy-Authenticate: Basic realm=\"p\"", ""}, true},
                    TChallengeCase{"BasicInCapitals", {c407, "proxy-authenticate: BASIC", ""}, true},
                    TChallengeCase{"Ntlm", {c407, "Proxy-Authenticate: NTLM", ""}, false},
                    TChallengeCase{"BasicAndNegotiate",
                                   {c407, "Proxy-Authenticate: Basic realm=\"p\"", "Proxy-Authenticate: Negotiate", ""},
                                   false},
                    TChallengeCase{"BasicAndDigestInOneLine",
                                   {c407, "Proxy-Authenticate: Basic realm=\"p\", Digest realm=\"p\"", ""},
                                   false},
                    TChallengeCase{"NoChallenge", {c407, ""}, false},
                    TChallengeCase{"NotA407", {"HTTP/1.1 403 Forbidden", "Proxy-Authenticate: Basic", ""}, false},
                    TChallengeCase{"Unfinished", {c407, "Proxy-Authenticate: Basic"}, false},
                    TChallengeCase{"SecondRefusal",
                                   {c407, "Proxy-Authenticate: Basic", "", c407, "Proxy-Authenticate: Basic", ""},
                                   false},
                    TChallengeCase{"TunnelOpen", {"HTTP/1.1 200 OK", ""}, false}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
