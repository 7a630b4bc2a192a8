#include "platform/curl/SystemProxy.h"

#include "tests/support/Environment.h"
#include "tests/support/PacServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

const char* const cUrl = "https://server.example:4443/XData";

std::string Returning(const std::string& AAnswer)
{
  return "function FindProxyForURL(url, host) { return " + AAnswer + "; }";
}

struct TScriptCase {
  const char* Name;
  std::string Script;
  int Status;
  // The proxy curl is given ("" for direct); none when the lookup fails.
  std::optional<std::string> Expected;
};

void PrintTo(const TScriptCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class AutomaticConfigurationScript : public testing::TestWithParam<TScriptCase> {};

TEST_P(AutomaticConfigurationScript, AnswersWhatTheScriptSays)
{
  TScopedProxyEnvironment lEnvironment;
  const TPacServer lScript(GetParam().Script, GetParam().Status);
  lScript.UseAsSystemProxy(lEnvironment);
  try {
    const std::string lProxy = SystemProxyFor(cUrl, std::chrono::seconds(60), "the timeout");
    EXPECT_EQ(std::optional(lProxy), GetParam().Expected);
  } catch (const ESystemProxyError& E) {
    EXPECT_EQ(GetParam().Expected, std::nullopt) << E.what();
    EXPECT_FALSE(E.TimedOut());
    EXPECT_STREQ(E.what(), "System proxy configuration could not be read for https://server.example:4443/XData: "
                           "libproxy could not evaluate it (automatic configuration script broken or its answer "
                           "unreadable)");
  }
  EXPECT_GE(lScript.Fetches(), 1);
}

// A broken script. One that runs but names nothing usable (it throws, answers no text, words libproxy
// does not know or a bare "PROXY", or lacks FindProxyForURL), and one that cannot be fetched, mean a
// direct connection: libproxy answers "direct://" for them, so the call still goes out rather than fail
// on a script the user cannot mend, and leaves no trace that would tell this from a script that says
// DIRECT. A script that does not compile, or an answer that libproxy cannot parse, leaves it without any
// answer: that fails the lookup with its own error rather than guess, as the system proxy that cannot be
// read in time does.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AutomaticConfigurationScript,
    testing::Values(
        TScriptCase{"ProxyForThisHost",
                    "function FindProxyForURL(url, host) {\n"
                    "  if (dnsDomainIs(host, \".example\") && shExpMatch(url, \"https://*\"))\n"
                    "    return \"PROXY proxy.example:3128\";\n"
                    "  return \"DIRECT\";\n"
                    "}",
                    200, "http://proxy.example:3128"},
        TScriptCase{"DirectForThisHost", PacThroughProxyFor("other.example:4443", "proxy.example:3128"), 200, ""},
        TScriptCase{"FirstOfAList", Returning("\"PROXY proxy.example:3128; DIRECT\""), 200,
                    "http://proxy.example:3128"},
        TScriptCase{"Socks", Returning("\"SOCKS socks.example:1080\""), 200, "socks5://socks.example:1080"},
        TScriptCase{"ProxyWithoutPortTakesPort80", Returning("\"PROXY proxy.example\""), 200,
                    "http://proxy.example:80"},
        TScriptCase{"Throws", "function FindProxyForURL(url, host) { throw new Error(\"no\"); }", 200, ""},
        TScriptCase{"AnswersANumber", Returning("42"), 200, ""},
        TScriptCase{"AnswersUnknownWords", Returning("\"garbage here\""), 200, ""},
        TScriptCase{"LacksFindProxyForURL", "function Other(url, host) { return \"PROXY p.example:1\"; }", 200, ""},
        TScriptCase{"CannotBeFetched", Returning("\"PROXY proxy.example:3128\""), 404, ""},
        TScriptCase{"SyntaxError", "function FindProxyForURL(url, host) { return \"DIRECT\";", 200, std::nullopt},
        TScriptCase{"UnparsableAnswer", Returning("\"PROXY a b c; ;;\""), 200, std::nullopt},
        TScriptCase{"ProxyWithoutHost", Returning("\"PROXY\""), 200, ""}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

std::string FirstLine(const std::filesystem::path& AFile)
{
  std::ifstream lStream(AFile);
  std::string lLine;
  std::getline(lStream, lLine);
  return lLine;
}

// The threads of this process that bear its name: the ones our code started, not those of the JavaScript
// engine, which names its own.
std::set<std::string> OwnThreads()
{
  const std::string lName = FirstLine("/proc/self/comm");
  std::set<std::string> lThreads;
  for (const auto& lTask : std::filesystem::directory_iterator("/proc/self/task"))
    if (FirstLine(lTask.path() / "comm") == lName)
      lThreads.insert(lTask.path().filename());
  return lThreads;
}

// A lookup abandoned at its deadline goes on, and may run its script when it arrives late; then its thread
// ends. That must not take the JavaScript engine from under it (a crash when the thread ends), and the
// lookups after it go on.
TEST(SystemProxyLookup, LookupAbandonedAtItsDeadlineMayEndLater)
{
  TScopedProxyEnvironment lEnvironment;
  const TPacServer lFirst(Returning("\"PROXY proxy.example:3128\""));
  lFirst.UseAsSystemProxy(lEnvironment);
  EXPECT_EQ(SystemProxyFor(cUrl, 60s, "the timeout"), "http://proxy.example:3128");

  TPacServer lLate(Returning("\"PROXY late.example:3128\""));
  lLate.Hold();
  lLate.UseAsSystemProxy(lEnvironment);
  const std::set<std::string> lBefore = OwnThreads();
  EXPECT_THROW(SystemProxyFor(cUrl, 300ms, "the timeout"), ESystemProxyError);
  std::set<std::string> lAbandoned;
  std::ranges::set_difference(OwnThreads(), lBefore, std::inserter(lAbandoned, lAbandoned.end()));
  ASSERT_FALSE(lAbandoned.empty());
  lLate.Release();

  const auto lDeadline = std::chrono::steady_clock::now() + 20s;
  const auto lRunning = [&] {
    const std::set<std::string> lNow = OwnThreads();
    return std::ranges::any_of(lAbandoned, [&](const std::string& AThread) { return lNow.contains(AThread); });
  };
  while (lRunning() && std::chrono::steady_clock::now() < lDeadline)
    std::this_thread::sleep_for(1ms);
  EXPECT_FALSE(lRunning()) << "the abandoned lookup did not end";
  EXPECT_EQ(SystemProxyFor(cUrl, 60s, "the timeout"), "http://late.example:3128");
}

} // namespace
