/*
 * Integration tests for the WinInet HTTP channel against scripted peers, proxies and a TLS test
 * server. They cover a stalled system proxy, endless trailers, a proxy echoing credentials, a
 * header with a line break and a proxy that accepts only Basic. Each test checks the exact error
 * text the channel produces, or the answer it gets through. Apart from the first, they use a
 * fixture whose subclass exposes IntDispatch, so raw bytes go straight to the transport without
 * building a RemObjects message. The fixture's scoped environment carries per-test settings such
 * as https_proxy and SSL_CERT_FILE.
 */
#include "platform/remobjects/TROWinInetHTTPChannel.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TROBinMessage.h"

#include "platform/rtl/ProxyCredentials.h"
#include "tests/support/BasicOnlyProxy.h"
#include "tests/support/EchoingProxy.h"
#include "tests/support/Environment.h"
#include "tests/support/HostileAnswers.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/StalledSystemProxy.h"
#include "tests/support/TestAppServer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Behind a corporate proxy, direct is the wrong answer: a system proxy that cannot be known fails the
// call, by the channel's connect timeout.
TEST(WinInetChannel, SystemProxyThatCannotBeReadInTimeFailsAtTheConnectTimeout)
{
  TScopedProxyEnvironment lEnvironment;
  // The system proxy lookup is made to hang, so only the channel's own deadline can end the wait.
  StallSystemProxy(lEnvironment);
  TScriptedPeer lServer([](TPeerConnection& AConnection) { AConnection.ReadRequest(); });
  TROWinInetHTTPChannel lChannel;
  const std::string lUrl = "https://" + lServer.Address() + "/bin";
  lChannel.SetTargetURL(lUrl);
  // The first value is the connect timeout; its 300 ms is what the expected message quotes.
  lChannel.SetTimeouts({300ms, 60s});
  TROBinMessage lMessage;
  lMessage.Initialize(lChannel, "Lib", "Service", "Operation");
  lMessage.Finalize();
  const auto lStart = std::chrono::steady_clock::now();
  try {
    lChannel.Dispatch(lMessage);
    ADD_FAILURE() << "the call succeeded";
  } catch (const EROTransportError& E) {
    // No HTTP answer ever arrived, so the error carries no status.
    EXPECT_EQ(E.StatusCode(), 0);
    EXPECT_STREQ(E.what(), ("System proxy configuration could not be read in time for " + lUrl +
                            ": no answer within the connect timeout of 300 ms (automatic configuration script or WPAD)")
                               .c_str());
  }
  // libproxy alone waits for minutes.
  EXPECT_LT(std::chrono::steady_clock::now() - lStart, 10s);
  // No connection reached the server: the call failed rather than falling back to direct.
  EXPECT_EQ(lServer.Connections(), 0);
}

// The channel's own step, without the message around it.
class TWinInetTransport : public TROWinInetHTTPChannel {
public:
  using TROWinInetHTTPChannel::IntDispatch;
};

// Each case sets its URL, and the fixture then sends three raw bytes with timeouts of 5 s each.
class WinInetChannelPeer : public testing::Test {
protected:
  // The error of a call to AUrl; fails the test when the call succeeds.
  std::string FailureOf(const std::string& AUrl)
  {
    FChannel.SetTargetURL(AUrl);
    FChannel.SetTimeouts({5s, 5s});
    try {
      FChannel.IntDispatch(TBytes{1, 2, 3}, "application/octet-stream");
    } catch (const EROTransportError& E) {
      return E.what();
    }
    ADD_FAILURE() << "the call succeeded";
    return {};
  }

  TScopedProxyEnvironment FEnvironment;
  TWinInetTransport FChannel;
};

TEST_F(WinInetChannelPeer, EndlessTrailersEndAtTheHeaderLimitNamingTheServer)
{
  // The peer keeps sending chunked trailers, so the channel must cut off at 256 KiB and name the
  // URL and status.
  TScriptedPeer lServer(HostileScript(THostileAnswer::EndlessTrailers));
  const std::string lUrl = "http://" + lServer.Address() + "/bin";
  EXPECT_EQ(FailureOf(lUrl),
            "Response from " + lUrl + " (status 200) exceeds the limit of 256 KiB for its header section");
}

TEST_F(WinInetChannelPeer, EchoingProxyShowsNoProxyLogin)
{
  TScriptedPeer lProxy(EchoingProxyScript());
  // The environment routes https through the echoing proxy, which answers the CONNECT with 407.
  FEnvironment.Set("https_proxy", "http://" + lProxy.Address());
  FChannel.ProxyLogin() = {"velmora", "Echo-Pass-31"};
  const std::string lText = FailureOf("https://127.0.0.1:9/bin");
  // An rfind at position 0 that returns 0 means the text starts with this prefix.
  EXPECT_EQ(lText.rfind("Proxy " + lProxy.Address() + " refused CONNECT to 127.0.0.1:9: status 407 You sent: ", 0), 0u)
      << lText;
  EXPECT_EQ(lText.find("Echo-Pass-31"), std::string::npos) << lText;
  // The encoded token, without its "Basic " prefix, must not appear either.
  EXPECT_EQ(lText.find(BasicCredentials("velmora", "Echo-Pass-31").substr(6)), std::string::npos) << lText;
}

TEST_F(WinInetChannelPeer, UserAgentWithALineBreakIsRefusedBeforeSending)
{
  TScriptedPeer lServer([](TPeerConnection& AConnection) { AConnection.ReadRequest(); });
  // Sent as is, the CR LF would start a second header line on the wire.
  FChannel.SetUserAgent("Velmora\r\nX-Injected: yes");
  const std::string lUrl = "http://" + lServer.Address() + "/bin";
  EXPECT_EQ(FailureOf(lUrl),
            "Request to " + lUrl + " not sent: its header \"User-Agent\" holds a line break or a null character");
  // Zero connections shows the refusal happened before anything was sent.
  EXPECT_EQ(lServer.Connections(), 0);
}

// Curl first asks without credentials; this proxy answers 407 and closes the connection unannounced.
TEST_F(WinInetChannelPeer, ProxyLoginGetsThroughAProxyThatTakesBasicOnly)
{
  TTestAppServer lServer;
  lServer.Route("POST", "/bin", [](const httplib::Request&, httplib::Response& AResponse) {
    AResponse.set_content("answer", "application/octet-stream");
  });
  // Points the TLS check at the test server's own CA, so the tunnelled connection verifies.
  FEnvironment.Set("SSL_CERT_FILE", lServer.Ca().CaFile());
  TScriptedPeer lProxy(BasicOnlyProxyScript("velmora", "Basic-Only-Pass"));
  FEnvironment.Set("https_proxy", "http://" + lProxy.Address());
  FChannel.ProxyLogin() = {"velmora", "Basic-Only-Pass"};
  FChannel.SetTargetURL(lServer.Origin() + "/bin");
  FChannel.SetTimeouts({5s, 5s});
  // The call succeeds only if the channel retries with Basic credentials after the 407 and the
  // closed connection.
  const TROTransportResponse lResponse = FChannel.IntDispatch(TBytes{1, 2, 3}, "application/octet-stream");
  EXPECT_EQ(lResponse.StatusCode, 200);
  EXPECT_EQ(std::string(lResponse.Body.begin(), lResponse.Body.end()), "answer");
  // Exactly one CONNECT must have carried these credentials.
  EXPECT_EQ(ConnectsWithCredentials(lProxy, "velmora", "Basic-Only-Pass"), 1);
}

} // namespace
