/*
 * Checks that a Synapse HTTP channel reports a proxy's 407 without leaking the login. A scripted
 * proxy echoes the Proxy-Authorization it receives back in the reason of its 407. The error must
 * still name the proxy, what it refused and the status, yet hold neither the password nor its
 * Basic token. Each case runs once as a CONNECT tunnel for an https URL and once as a plain http
 * request the proxy forwards. The fixture switches Synapse to OpenSSL before each case and back to
 * no SSL afterwards, so later tests do not inherit it.
 */
#include "platform/remobjects/TROSynapseHTTPChannel.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TROBinMessage.h"
#include "platform/rtl/ProxyCredentials.h"
#include "platform/synapse/SSLOpenSSL.h"

#include "tests/support/EchoingProxy.h"
#include "tests/support/ScriptedPeer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

struct TEchoCase {
  const char* Name;
  const char* Url;
  // The words the error must use after "refused", which differ between a tunnel and a forwarded
  // request.
  const char* Refused; // what the proxy refused
};

void PrintTo(const TEchoCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class SynapseChannelEchoingProxy : public testing::TestWithParam<TEchoCase> {
protected:
  void SetUp() override
  {
    // ASSERT here stops the case before its body when the OpenSSL interface cannot be loaded.
    ASSERT_TRUE(InitSSLInterface());
    SetSSLImplementation(std::make_shared<TSSLOpenSSL>());
  }
  void TearDown() override { SetSSLImplementation(std::make_shared<TSSLNone>()); }
};

// The proxy hands the Proxy-Authorization it receives back in the reason of its 407; the call's error,
// which the window shows and saves, must not.
TEST_P(SynapseChannelEchoingProxy, ErrorNamesProxyAndStatusButNeitherPasswordNorToken)
{
  TScriptedPeer lProxy(EchoingProxyScript());
  TROSynapseHTTPChannel lChannel;
  lChannel.SetTimeouts({2000ms, 5000ms});
  lChannel.SetTargetURL(GetParam().Url);
  lChannel.HTTP().SetProxyHost("127.0.0.1");
  lChannel.HTTP().SetProxyPort(std::to_string(lProxy.Port()));
  lChannel.HTTP().SetProxyUser("velmora");
  lChannel.HTTP().SetProxyPass("Geheim-2024");
  TROBinMessage lMessage;
  lMessage.Initialize(lChannel, "Lib", "Service", "Operation");
  lMessage.Finalize();

  std::string lText;
  try {
    lChannel.Dispatch(lMessage);
    FAIL() << "the call succeeded";
  } catch (const EROTransportError& E) {
    lText = E.what();
  }
  // Dropping the first six characters removes the "Basic " scheme prefix, leaving the encoded
  // token that the proxy echoes.
  const std::string lToken = BasicCredentials("velmora", "Geheim-2024").substr(6);
  EXPECT_TRUE(lText.starts_with("Proxy " + lProxy.Address() + " refused " + GetParam().Refused + ": status 407 "))
      << lText;
  EXPECT_EQ(lText.find("Geheim-2024"), std::string::npos) << lText;
  EXPECT_EQ(lText.find(lToken), std::string::npos) << lText;
  // The proxy did echo them: the test would prove nothing otherwise.
  ASSERT_FALSE(lProxy.Requests().empty());
  // The last request the proxy saw is the one that carried the credentials, so the token must be
  // there.
  EXPECT_NE(lProxy.Requests().back().find(lToken), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Requests, SynapseChannelEchoingProxy,
                         testing::Values(TEchoCase{"Connect", "https://127.0.0.1:9/bin", "CONNECT to 127.0.0.1:9"},
                                         TEchoCase{"PlainHttp", "http://127.0.0.1:9/bin",
                                                   "the request to http://127.0.0.1:9/bin"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
