#include "platform/remobjects/TROWinInetHTTPChannel.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TROBinMessage.h"

#include "tests/support/Environment.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/StalledSystemProxy.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Behind a corporate proxy, direct is the wrong answer: a system proxy that cannot be known fails the
// call, by the channel's connect timeout.
TEST(WinInetChannel, SystemProxyThatCannotBeReadInTimeFailsAtTheConnectTimeout)
{
  TScopedProxyEnvironment lEnvironment;
  StallSystemProxy(lEnvironment);
  TScriptedPeer lServer([](TPeerConnection& AConnection) { AConnection.ReadRequest(); });
  TROWinInetHTTPChannel lChannel;
  const std::string lUrl = "https://" + lServer.Address() + "/bin";
  lChannel.SetTargetURL(lUrl);
  lChannel.SetTimeouts({300ms, 60s});
  TROBinMessage lMessage;
  lMessage.Initialize(lChannel, "Lib", "Service", "Operation");
  lMessage.Finalize();
  const auto lStart = std::chrono::steady_clock::now();
  try {
    lChannel.Dispatch(lMessage);
    ADD_FAILURE() << "the call succeeded";
  } catch (const EROTransportError& E) {
    EXPECT_EQ(E.StatusCode(), 0);
    EXPECT_STREQ(E.what(), ("System proxy configuration could not be read in time for " + lUrl +
                            ": no answer within the connect timeout of 300 ms (automatic configuration script or WPAD)")
                               .c_str());
  }
  // libproxy alone waits for minutes.
  EXPECT_LT(std::chrono::steady_clock::now() - lStart, 10s);
  EXPECT_EQ(lServer.Connections(), 0);
}

} // namespace
