/*
 * Runs the remote-service client end to end against a local test application server over HTTPS,
 * once for each channel kind, and checks the scripted success answer and how each failure reaches
 * the caller: untrusted certificate, wrong day key in either direction, stall, closed port, server
 * exception, error page, and truncated or malformed answers. The fixture trusts only the test
 * server's CA, forces the release bank and resets the TLS layer to "none" around every test. The
 * proxy tests add a local CONNECT proxy and check credentials, the system proxy taken from the
 * environment and automatic configuration scripts. Every call goes through Call, and Failure turns
 * the expected exception into a value that assertions can inspect.
 */
#include "ORM/ORM.Func.RO.Sync.h"
#include "ORM/ORM.Intf.AppServer.RO.h"
#include "ORM/RTL.Func.RemObjects.Key.h"
#include "RTL/RTL.Func.Date.h"
#include "platform/remobjects/EROException.h"
#include "platform/rtl/DateUtils.h"
#include "platform/synapse/CustomSSL.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/Environment.h"
#include "tests/support/PacServer.h"
#include "tests/support/ProxyDesc.h"
#include "tests/support/ROServerDispatcher.h"
#include "tests/support/ScopedRemObjectsEndpoints.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/TestROEndpoint.h"
#include "tests/support/TinyProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <future>

namespace {

using namespace std::chrono_literals;

// The date sent in every request; the first parameterised test checks that the server decoded
// exactly this value, milliseconds included.
const TDateTime cDatum = EncodeDate(2026, 12, 12) + EncodeTime(14, 3, 12, 345);
const char* const cServiceName = "TarvoBLZService";

std::string Lower(std::string AText)
{
  // The cast to unsigned char keeps std::tolower defined for bytes above 127. Tests search error
  // texts case-insensitively because the two channels word their errors differently.
  std::transform(AText.begin(), AText.end(), AText.begin(), [](unsigned char C) { return std::tolower(C); });
  return AText;
}

bool StartsWith(const std::string& AText, const std::string& APrefix)
{
  // rfind starting at position 0 can only match at the start, so this is a prefix test.
  return AText.rfind(APrefix, 0) == 0;
}

// Short timeouts on either channel kind.
void SetTimeouts(TFreeRORemoteService& AService, std::chrono::milliseconds AConnect, std::chrono::milliseconds ARequest)
{
  // Both casts are tried; a channel of any other class keeps its own timeouts.
  if (auto* lWinInet = dynamic_cast<TROWinInetHTTPChannel*>(AService.Channel()))
    lWinInet->SetTimeouts({AConnect, ARequest});
  if (auto* lSynapse = dynamic_cast<TROSynapseHTTPChannel*>(AService.Channel()))
    lSynapse->SetTimeouts({AConnect, ARequest});
}

// The remote services of a test run against the test server: the release bank points at it, the keys
// are today's, and the TLS layer is "none" until a channel installs OpenSSL.
class RemObjectsEndToEnd : public testing::Test {
protected:
  void SetUp() override
  {
    // Only the test server's CA is trusted, and removing SSL_CERT_DIR keeps a certificate
    // directory from the environment from adding other issuers.
    FEnvironment.Set("SSL_CERT_FILE", FServer.Ca().CaFile());
    FEnvironment.Unset("SSL_CERT_DIR");
    // Every test starts without a TLS layer; KindTwoHasNoTlsLayerUntilAnotherKindInstallsOpenSSL
    // depends on this.
    SetSSLImplementation(std::make_shared<TSSLNone>());
    ORM_Intf_AppServer_RO_Initialization();
    // std::exchange keeps the previous value so TearDown can restore it; forcing release makes the
    // URL resolve to the release bank, which FBanks points at the test server.
    FSavedForceRelease = std::exchange(ForceRelease, true);
  }

  void TearDown() override
  {
    ForceRelease = FSavedForceRelease;
    ORM_Intf_AppServer_RO_Finalization();
    // Resets the layer again so that an OpenSSL layer installed by one test does not carry into
    // the next.
    SetSSLImplementation(std::make_shared<TSSLNone>());
  }

  static std::string Url()
  {
    std::string lUrl;
    // The default URL of every service; error messages are expected to begin with "Request to "
    // followed by it.
    GetRemObjectsURL(0, false, lUrl);
    return lUrl;
  }

  static std::unique_ptr<TFreeRORemoteService> Service(std::uint8_t AKind,
                                                       const TProxyDesc& ADesc = TProxyDesc::Create(),
                                                       const std::string& AUrl = Url(), std::int32_t ASendDaysBack = 0,
                                                       std::int32_t ARecvDaysBack = 0)
  {
    // The send key seals the request and the receive key opens the answer. A nonzero days-back
    // value on one side only (the tests use 3) makes that side disagree with the server, which
    // uses today's key.
    return CreateRemoteService(cServiceName, AKind, ADesc, AUrl, GetRemObjectsSendKey(ASendDaysBack),
                               GetRemObjectsRecvKey(ARecvDaysBack));
  }

  // The call of a test run; the interface reference is released before the caller frees the service.
  static bool Call(TFreeRORemoteService& AService, std::string& AError)
  {
    const std::shared_ptr<ITarvoBLZService> lService = InterfaceCast<ITarvoBLZService>(AService);
    return lService->BLZUpdateVerfuegbar(cDatum, AError);
  }

  // The error that the call raises, of class E; fails the test when it raises none.
  template <class E = EROException> static E Failure(TFreeRORemoteService& AService)
  {
    std::string lError;
    try {
      // The return value is ignored; only the exception matters here.
      Call(AService, lError);
    } catch (const E& AError) {
      return AError;
    }
    ADD_FAILURE() << "no error";
    // The throw is needed because the function must either return an E or leave; ADD_FAILURE has
    // already recorded why the test failed.
    throw std::logic_error("no error");
  }

  // Declaration order matters: FEndpoint and FBanks use FServer when they are constructed, and
  // they are destroyed before it in reverse order.
  TScopedProxyEnvironment FEnvironment;
  TTestAppServer FServer;
  TTestROEndpoint FEndpoint{FServer};
  TScopedRemObjectsEndpoints FBanks{FServer.Origin()};
  bool FSavedForceRelease = false;
};

// One channel under test: its kind and the User-Agent header the server is expected to see from
// it.
struct TChannelCase {
  const char* Name;
  std::uint8_t Kind;
  const char* UserAgent;
};

// Gives googletest a readable name for the parameter in failure output instead of a byte dump.
void PrintTo(const TChannelCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class RemObjectsEachChannel : public RemObjectsEndToEnd, public testing::WithParamInterface<TChannelCase> {};

TEST_P(RemObjectsEachChannel, CallsTheBankCodeServiceOverHttpsAndGetsTheScriptedAnswer)
{
  // Scripts a false result with an error text, so the test shows that both the return value and
  // the out-parameter reach the caller.
  FEndpoint.Script({.Result = false, .AError = "Keine Aktualisierung"});
  const auto lService = Service(GetParam().Kind);
  std::string lError;
  EXPECT_FALSE(Call(*lService, lError));
  EXPECT_EQ(lError, "Keine Aktualisierung");

  // at(0) throws if nothing arrived, which fails the test instead of reading past the end.
  const TROReceived lReceived = FEndpoint.Received().at(0);
  EXPECT_EQ(lReceived.Request.Path, "/TarvoAppServerISAPI6.dll/bin");
  EXPECT_EQ(lReceived.Request.Header("User-Agent"), GetParam().UserAgent);
  EXPECT_EQ(lReceived.Request.Header("Content-Type"), "application/octet-stream");
  // KeyDate is the day whose key opened the request on the server.
  EXPECT_EQ(lReceived.KeyDate, GetUtcDate()) << "sealed under today's key";
  EXPECT_EQ(lReceived.InterfaceName, cServiceName);
  EXPECT_EQ(lReceived.MessageName, "BLZUpdateVerfuegbar");
  EXPECT_EQ(lReceived.Datum, cDatum);
}

TEST_P(RemObjectsEachChannel, UntrustedCertificateFailsWithACertificateError)
{
  TTestCa lOtherCa;
  // Trusting an unrelated CA makes verification of the server certificate fail during the
  // handshake, so no HTTP status exists (0) and the endpoint receives nothing.
  FEnvironment.Set("SSL_CERT_FILE", lOtherCa.CaFile());
  const auto lService = Service(GetParam().Kind);
  const EROTransportError lError = Failure<EROTransportError>(*lService);
  EXPECT_EQ(lError.StatusCode(), 0);
  EXPECT_TRUE(StartsWith(lError.what(), "Request to " + Url() + " failed: ")) << lError.what();
  EXPECT_NE(Lower(lError.what()).find("certificate"), std::string::npos) << lError.what();
  EXPECT_TRUE(FEndpoint.Received().empty());
}

TEST_P(RemObjectsEachChannel, AnswerUnderAnotherDaysKeyFailsWithTheDecryptionError)
{
  // A receive key three days old: the server accepts the request, but the client cannot open the
  // answer and raises EROEncryptionError.
  const auto lService = Service(GetParam().Kind, TProxyDesc::Create(), Url(), 0, 3);
  const EROEncryptionError lError = Failure<EROEncryptionError>(*lService);
  EXPECT_NE(std::string(lError.what()).find("could not be decrypted: a wrong day key or a damaged answer"),
            std::string::npos)
      << lError.what();
}

TEST_P(RemObjectsEachChannel, RequestUnderAnotherDaysKeyIsRefusedByTheServerWithItsReason)
{
  // A send key three days old: the server cannot open the request and answers 400 with its reason.
  // The empty KeyDate shows that a request arrived but no key fitted it.
  const auto lService = Service(GetParam().Kind, TProxyDesc::Create(), Url(), 3, 0);
  const EROTransportError lError = Failure<EROTransportError>(*lService);
  EXPECT_EQ(lError.StatusCode(), 400);
  EXPECT_NE(std::string(lError.what()).find("HTTP 400"), std::string::npos) << lError.what();
  EXPECT_NE(std::string(lError.what()).find("Could not decrypt the request"), std::string::npos) << lError.what();
  EXPECT_FALSE(FEndpoint.Received().at(0).KeyDate.has_value());
}

TEST_P(RemObjectsEachChannel, StallingServerEndsByTheRequestTimeout)
{
  // The server holds requests, so only the 300 ms request timeout set below can end the call;
  // ReleaseStalls lets the held request go once the client has given up.
  FServer.Stall();
  const auto lService = Service(GetParam().Kind);
  SetTimeouts(*lService, 5000ms, 300ms);
  const EROTransportError lError = Failure<EROTransportError>(*lService);
  FServer.ReleaseStalls();
  EXPECT_TRUE(StartsWith(lError.what(), "Request to " + Url() + " failed: ")) << lError.what();
  EXPECT_NE(Lower(lError.what()).find("time"), std::string::npos) << lError.what();
}

TEST_P(RemObjectsEachChannel, ClosedPortFailsWithAConnectionError)
{
  // An origin with nothing listening, so the failure comes at connect time and carries no HTTP
  // status.
  const TClosedPort lClosed;
  const std::string lUrl = lClosed.Origin() + "/TarvoAppServerISAPI6.dll/bin";
  const auto lService = Service(GetParam().Kind, TProxyDesc::Create(), lUrl);
  const EROTransportError lError = Failure<EROTransportError>(*lService);
  EXPECT_EQ(lError.StatusCode(), 0);
  EXPECT_TRUE(StartsWith(lError.what(), "Request to " + lUrl + " failed: ")) << lError.what();
  EXPECT_NE(Lower(lError.what()).find("connect"), std::string::npos) << lError.what();
}

TEST_P(RemObjectsEachChannel, ServerExceptionReachesTheCallerWithItsMessage)
{
  // A server exception sent under status 500 is raised as EROServerException with the server's
  // class and message, unlike the plain-text 500 in the next test.
  FEndpoint.Script({.ServerException = std::make_pair("EDatabaseError", "Datenbank nicht erreichbar"), .Status = 500});
  const auto lService = Service(GetParam().Kind);
  const EROServerException lError = Failure<EROServerException>(*lService);
  EXPECT_EQ(lError.ServerClassName(), "EDatabaseError");
  EXPECT_EQ(lError.ServerMessage(), "Datenbank nicht erreichbar");
  EXPECT_NE(std::string(lError.what()).find("Datenbank nicht erreichbar"), std::string::npos) << lError.what();
}

TEST_P(RemObjectsEachChannel, ErrorPageUnderStatus500NamesTheStatus)
{
  // A plain-text body carries no message to decode, so the client raises a transport error that
  // names the status and quotes the body.
  FEndpoint.Script({.Status = 500, .PlainText = "Internal Server Error"});
  const auto lService = Service(GetParam().Kind);
  const EROTransportError lError = Failure<EROTransportError>(*lService);
  EXPECT_EQ(lError.StatusCode(), 500);
  EXPECT_NE(std::string(lError.what()).find("HTTP 500"), std::string::npos) << lError.what();
  EXPECT_NE(std::string(lError.what()).find("Internal Server Error"), std::string::npos) << lError.what();
}

TEST_P(RemObjectsEachChannel, TruncatedAnswerFails)
{
  // The endpoint cuts the answer after 10 bytes.
  FEndpoint.Script({.TruncateAfter = 10});
  const auto lService = Service(GetParam().Kind);
  const EROTransportError lError = Failure<EROTransportError>(*lService);
  EXPECT_EQ(lError.StatusCode(), 0) << "no complete answer arrived";
  EXPECT_TRUE(StartsWith(lError.what(), "Request to " + Url() + " failed: ")) << lError.what();
}

TEST_P(RemObjectsEachChannel, MalformedMessageFails)
{
  // A raw byte sequence sent as the answer body; the client must report it as EROInvalidMessage
  // rather than as a transport error.
  FEndpoint.Script({.RawMessage = TBytes{'T', 'R', 'B', '1', 2, 0, 7}});
  const auto lService = Service(GetParam().Kind);
  const std::string lText = Failure<EROInvalidMessage>(*lService).what();
  EXPECT_NE(lText.find("Malformed RemObjects message"), std::string::npos) << lText;
}

// Each TEST_P above runs once for each entry; the Synapse entry uses kind 5, and the lambda names
// the instances after Name.
INSTANTIATE_TEST_SUITE_P(Channels, RemObjectsEachChannel,
                         testing::Values(TChannelCase{"WinInet", cWinInetChannelKind, "RemObjects SDK"},
                                         TChannelCase{"Synapse", 5, "Mozilla/4.0 (compatible; Synapse)"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(RemObjectsEndToEnd, KindTwoHasNoTlsLayerUntilAnotherKindInstallsOpenSSL)
{
  // With the TLS layer still "none", the first call fails before any request is sent, so the
  // endpoint stays empty.
  const auto lFirst = Service(cSynapseChannelKind);
  const EROTransportError lError = Failure<EROTransportError>(*lFirst);
  EXPECT_STREQ(lError.what(), ("Request to " + Url() +
                               " failed: no TLS layer is installed (the socket HTTP client's TLS layer is \"none\")")
                                  .c_str());
  EXPECT_TRUE(FEndpoint.Received().empty());

  std::string lText;
  // Order matters: calling through kind 5 first installs OpenSSL, after which the kind that failed
  // above succeeds too. Each temporary service is freed once its call returns.
  EXPECT_TRUE(Call(*Service(5), lText));
  EXPECT_TRUE(Call(*Service(cSynapseChannelKind), lText));
  EXPECT_EQ(FEndpoint.Received().size(), 2u);
}

TEST_F(RemObjectsEndToEnd, FreeingTheServiceFreesItsChannelAndItsConnection)
{
  // A plain-HTTP server that keeps the connection and tells when the client closes it.
  std::promise<void> lClosed;
  // A plain-HTTP peer that answers every request on one connection until ReadRequest reports the
  // end, then fulfils lClosed.
  TScriptedPeer lPeer([&lClosed](TPeerConnection& AConnection) {
    TROServerDispatcher lDispatcher([](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) {
      AResponse.Write("Result", true);
      AResponse.Write("AError", std::string());
    });
    // The dispatcher knows only today's key, which matches the default send key (0 days back).
    lDispatcher.SetKeys({GetRemObjectsKeyOf(GetUtcDate())});
    while (const std::optional<std::string> lRequest = AConnection.ReadRequest()) {
      // The body starts after the blank line that ends the headers; adding 4 skips the "\r\n\r\n".
      const std::string lBody = lRequest->substr(lRequest->find("\r\n\r\n") + 4);
      const TROTransportResponse lAnswer = lDispatcher.Dispatch(TBytes(lBody.begin(), lBody.end()));
      AConnection.Write(HttpAnswer("200 OK", std::string(lAnswer.Body.begin(), lAnswer.Body.end()),
                                   "Content-Type: application/octet-stream\r\n"));
    }
    lClosed.set_value();
  });
  auto lService = Service(5, TProxyDesc::Create(), "http://" + lPeer.Address() + "/TarvoAppServerISAPI6.dll/bin");
  std::string lError;
  EXPECT_TRUE(Call(*lService, lError));
  EXPECT_TRUE(Call(*lService, lError));
  // Two calls over one connection show that the channel reuses it.
  EXPECT_EQ(lPeer.Connections(), 1) << "the channel keeps its connection while it lives";
  // Freeing the service must close the connection; the peer's loop then ends and fulfils the
  // promise. wait_for bounds the wait at 10 s.
  lService.reset();
  EXPECT_EQ(lClosed.get_future().wait_for(10s), std::future_status::ready) << "freeing it closed the connection";
}

class RemObjectsThroughProxy : public RemObjectsEndToEnd {
protected:
  // The host and port that the proxy should be asked to CONNECT to.
  std::string Target() const { return "127.0.0.1:" + std::to_string(FServer.Port()); }
  std::string Refusal(int AStatus) const
  {
    // The expected beginning of a refusal message; tests compare only this prefix, so the rest of
    // the text may vary.
    return "Proxy " + FProxy.Address() + " refused CONNECT to " + Target() + ": status " + std::to_string(AStatus);
  }

  TTinyProxy FProxy;
};

TEST_F(RemObjectsThroughProxy, SynapseWithTheRightCredentialsGoesThroughTheTunnel)
{
  std::string lError;
  // The HasHeader check shows the credentials went to the proxy with CONNECT and were not passed
  // on inside the tunnel.
  EXPECT_TRUE(Call(*Service(5, ProxyDescOf(FProxy.Address(), FProxy.User(), FProxy.Password())), lError));
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
  EXPECT_FALSE(FEndpoint.Received().at(0).Request.HasHeader("Proxy-Authorization"));
}

struct TRefusedCase {
  const char* Name;
  const char* User;
  const char* Password;
  int Status;
};

void PrintTo(const TRefusedCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class RemObjectsSynapseRefused : public RemObjectsThroughProxy, public testing::WithParamInterface<TRefusedCase> {};

TEST_P(RemObjectsSynapseRefused, FailureNamesTheProxyAndItsStatusButNoPassword)
{
  const auto lService = Service(5, ProxyDescOf(FProxy.Address(), GetParam().User, GetParam().Password));
  const std::string lText = Failure<EROTransportError>(*lService).what();
  EXPECT_TRUE(StartsWith(lText, Refusal(GetParam().Status))) << lText;
  // The password given to the proxy must not appear in the error text.
  EXPECT_EQ(lText.find("Wrong-Pass-77"), std::string::npos) << lText;
  EXPECT_TRUE(FEndpoint.Received().empty());
}

// tinyproxy answers 407 without credentials and 401 for wrong ones; both are the proxy's refusal.
INSTANTIATE_TEST_SUITE_P(Credentials, RemObjectsSynapseRefused,
                         testing::Values(TRefusedCase{"None", "", "", 407},
                                         TRefusedCase{"PasswordWithoutUser", "", "Wrong-Pass-77", 407},
                                         TRefusedCase{"Wrong", "velmora", "Wrong-Pass-77", 401}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(RemObjectsThroughProxy, SynapseProxyAddressWithoutPortFailsWithItsClearError)
{
  // An address without a port is rejected before any connection, so nothing reaches the endpoint.
  const auto lService = Service(5, ProxyDescOf("127.0.0.1", FProxy.User(), FProxy.Password()));
  EXPECT_STREQ(Failure<EROTransportError>(*lService).what(), "Proxy 127.0.0.1 has no port");
  EXPECT_TRUE(FEndpoint.Received().empty());
}

TEST_F(RemObjectsThroughProxy, WinInetTakesTheSystemProxyAndSendsTheProxyLogin)
{
  FEnvironment.Set("https_proxy", FProxy.Url());
  // The entered address does not reach this channel.
  const auto lService = Service(cWinInetChannelKind, ProxyDescOf("127.0.0.1:9", FProxy.User(), FProxy.Password()));
  std::string lError;
  EXPECT_TRUE(Call(*lService, lError));
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(RemObjectsThroughProxy, WinInetProxyLoginTakesThePlaceOfCredentialsInTheSystemProxy)
{
  // The system proxy URL carries other credentials; the entered login must replace them, or
  // tinyproxy would refuse.
  FEnvironment.Set("https_proxy", "http://stale:Old-Pass@" + FProxy.Address());
  const auto lService = Service(cWinInetChannelKind, ProxyDescOf("", FProxy.User(), FProxy.Password()));
  std::string lError;
  EXPECT_TRUE(Call(*lService, lError));
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(RemObjectsThroughProxy, WinInetWithoutProxyLoginIsRefusedByTheSystemProxy)
{
  FEnvironment.Set("https_proxy", FProxy.Url());
  // An empty user with a password sends no usable login, so the proxy answers 407, and the
  // password must not leak into the message.
  const auto lService = Service(cWinInetChannelKind, ProxyDescOf("", "", "Tiny-Proxy-Pass"));
  const std::string lText = Failure<EROTransportError>(*lService).what();
  EXPECT_TRUE(StartsWith(lText, Refusal(407))) << lText;
  EXPECT_EQ(lText.find("Tiny-Proxy-Pass"), std::string::npos) << lText;
}

// The automatic configuration script of a corporate network, run by libproxy's pacrunner.
TEST_F(RemObjectsThroughProxy, WinInetFollowsTheAutomaticConfigurationScript)
{
  // The script routes Target through FProxy.
  const TPacServer lScript(PacThroughProxyFor(Target(), FProxy.Address()));
  lScript.UseAsSystemProxy(FEnvironment);
  const auto lService = Service(cWinInetChannelKind, ProxyDescOf("", FProxy.User(), FProxy.Password()));
  std::string lError;
  EXPECT_TRUE(Call(*lService, lError));
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(RemObjectsThroughProxy, WinInetGoesDirectlyWhereTheScriptSaysDirect)
{
  const TPacServer lScript(PacThroughProxyFor("127.0.0.1:9", FProxy.Address()));
  lScript.UseAsSystemProxy(FEnvironment);
  const auto lService = Service(cWinInetChannelKind, ProxyDescOf("", FProxy.User(), FProxy.Password()));
  std::string lError;
  EXPECT_TRUE(Call(*lService, lError));
  EXPECT_GE(lScript.Fetches(), 1);
  EXPECT_FALSE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(RemObjectsThroughProxy, WinInetFailsOnAScriptThatDoesNotCompileWithoutGoingDirectly)
{
  // An unterminated function body; the channel must fail rather than fall back to a direct
  // connection.
  const TPacServer lScript("function FindProxyForURL(url, host) {");
  lScript.UseAsSystemProxy(FEnvironment);
  const auto lService = Service(cWinInetChannelKind, ProxyDescOf("", FProxy.User(), FProxy.Password()));
  EXPECT_STREQ(Failure<EROTransportError>(*lService).what(),
               ("System proxy configuration could not be read for " + Url() +
                ": libproxy could not evaluate it (automatic configuration script broken or its answer unreadable)")
                   .c_str());
  EXPECT_TRUE(FEndpoint.Received().empty());
}

TEST_F(RemObjectsThroughProxy, WinInetGoesDirectlyWhenTheSystemNamesNoProxy)
{
  // No system proxy is set in the environment, so this channel ignores the entered address and
  // connects directly.
  const auto lService = Service(cWinInetChannelKind, ProxyDescOf(FProxy.Address(), FProxy.User(), FProxy.Password()));
  std::string lError;
  EXPECT_TRUE(Call(*lService, lError));
  EXPECT_FALSE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

} // namespace
