#include "platform/curl/SystemProxy.h"
#include "tests/support/Environment.h"
#include "tests/support/StalledSystemProxy.h"

#include <gtest/gtest.h>

namespace {

struct TListCase {
  std::vector<std::string> Proxies;
  const char* Expected;
};

void PrintTo(const TListCase& ACase, std::ostream* AStream)
{
  for (const std::string& lEntry : ACase.Proxies)
    *AStream << lEntry << " ";
}

class LibproxyAnswer : public testing::TestWithParam<TListCase> {};

TEST_P(LibproxyAnswer, FirstUsableEntryWins)
{
  EXPECT_EQ(CurlProxyFromLibproxy(GetParam().Proxies), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, LibproxyAnswer,
                         testing::Values(TListCase{{}, ""}, TListCase{{"direct://"}, ""},
                                         TListCase{{"http://p.example:3128", "direct://"}, "http://p.example:3128"},
                                         TListCase{{"direct://", "http://p.example:3128"}, ""},
                                         TListCase{{"socks://s.example:1080"}, "socks5://s.example:1080"},
                                         TListCase{{"ftp://f.example:21", "https://u:p@p.example:443"},
                                                   "https://u:p@p.example:443"},
                                         TListCase{{"pac+http://wpad/wpad.dat"}, ""},
                                         TListCase{{"http://", "socks://s.example:1080"}, "socks5://s.example:1080"},
                                         // Without a port, the scheme's (curl would take 1080).
                                         TListCase{{"http://p.example"}, "http://p.example:80"},
                                         TListCase{{"https://u:p@p.example/"}, "https://u:p@p.example:443/"},
                                         TListCase{{"http://[::1]"}, "http://[::1]:80"},
                                         TListCase{{"socks5://s.example"}, "socks5://s.example"}));

struct TEnvironmentCase {
  std::vector<std::pair<std::string, std::string>> Variables;
  const char* Expected;
};

void PrintTo(const TEnvironmentCase& ACase, std::ostream* AStream)
{
  for (const auto& [lName, lValue] : ACase.Variables)
    *AStream << lName << "=" << lValue << " ";
}

class SystemProxyEnvironment : public testing::TestWithParam<TEnvironmentCase> {};

TEST_P(SystemProxyEnvironment, FollowsTheEnvironment)
{
  TScopedProxyEnvironment lEnvironment;
  for (const auto& [lName, lValue] : GetParam().Variables)
    lEnvironment.Set(lName, lValue);
  EXPECT_EQ(SystemProxyFor("https://server.example/XData", std::chrono::seconds(60), "the timeout"),
            GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, SystemProxyEnvironment,
    testing::Values(TEnvironmentCase{{}, ""},
                    TEnvironmentCase{{{"https_proxy", "http://127.0.0.1:3128"}}, "http://127.0.0.1:3128"},
                    TEnvironmentCase{{{"HTTPS_PROXY", "http://127.0.0.1:3128"}}, "http://127.0.0.1:3128"},
                    TEnvironmentCase{{{"https_proxy", "http://u:p@127.0.0.1:3128"}}, "http://u:p@127.0.0.1:3128"},
                    TEnvironmentCase{{{"https_proxy", "http://127.0.0.1:3128"}, {"no_proxy", "server.example"}}, ""},
                    // curl would take ALL_PROXY; the system settings do not name it.
                    TEnvironmentCase{{{"ALL_PROXY", "http://127.0.0.1:3128"}}, ""}));

// One factory serves every lookup: a setting changed between two lookups must still be seen.
TEST(SystemProxyFor, EachLookupReadsTheSettingsAnew)
{
  TScopedProxyEnvironment lEnvironment;
  EXPECT_EQ(SystemProxyFor("https://server.example/XData", std::chrono::seconds(20), "the timeout"), "");
  lEnvironment.Set("https_proxy", "http://127.0.0.1:3128");
  EXPECT_EQ(SystemProxyFor("https://server.example/XData", std::chrono::seconds(20), "the timeout"),
            "http://127.0.0.1:3128");
}

// libproxy's lookups share one factory and run one at a time: one abandoned at its deadline must not hold
// the next, which here reads the environment and answers at once.
TEST(SystemProxyFor, LookupAfterAnAbandonedOneIsNotHeldByIt)
{
  TScopedProxyEnvironment lEnvironment;
  StallSystemProxy(lEnvironment);
  EXPECT_THROW(SystemProxyFor("https://server.example/XData", std::chrono::milliseconds(300), "the timeout"),
               ESystemProxyError);
  lEnvironment.Set("https_proxy", "http://127.0.0.1:3128");
  EXPECT_EQ(SystemProxyFor("https://server.example/XData", std::chrono::seconds(20), "the timeout"),
            "http://127.0.0.1:3128");
}

} // namespace
