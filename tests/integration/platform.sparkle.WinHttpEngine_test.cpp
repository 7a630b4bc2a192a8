/*
 * Runs the curl-based TWinHttpEngine against a local TLS test server, local proxies and scripted
 * peers, and checks the answers it returns and the exception text it raises. WinHttpEngineTest
 * sends requests through THttpClient and reaches the engine by casting FClient.Engine(). It sets
 * the engine's timeouts, proxy mode and BeforeWinHttpSendRequest hook before each send.
 * WinHttpEngineProxyTest adds a tinyproxy instance that needs credentials. WinHttpEnginePeerTest
 * drives a bare engine through Execute against scripted peers. Several tests check that no request
 * reached the server, and that passwords and encoded credentials never appear in an error text.
 */
#include "platform/rtl/ProxyCredentials.h"
#include "platform/sparkle/HttpClient.h"
#include "platform/sparkle/WinHttp.h"
#include "platform/sparkle/WinHttpClientException.h"
#include "platform/sparkle/WinHttpEngine.h"
#include "tests/support/CurlConnectTimeout.h"
#include "tests/support/EchoingProxy.h"
#include "tests/support/Environment.h"
#include "tests/support/HostileAnswers.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/StalledSystemProxy.h"
#include "tests/support/TestAppServer.h"
#include "tests/support/TinyProxy.h"
#include "tests/support/UnansweredPort.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh server and client. The proxy environment is scoped, so a test's changes
// to it end with the fixture.
class WinHttpEngineTest : public testing::Test {
protected:
  void SetUp() override
  {
    // Pointing SSL_CERT_FILE at the test CA lets the engine verify the local server's certificate.
    // It has to happen before any request is sent.
    FEnvironment.Set("SSL_CERT_FILE", FServer.Ca().CaFile());
    // The handler pads the echoed body with 3000 spaces and sends two Set-Cookie headers, which
    // gives the tests a body worth compressing and a repeated header to check how it is joined.
    FServer.Route("POST", "/svc/*", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
      AResponse.status = 201;
      AResponse.set_header("Set-Cookie", "a=1");
      AResponse.set_header("Set-Cookie", "b=2");
      AResponse.set_content(std::string(3000, ' ') + ARequest.body, "application/json");
    });
  }

  // Posts a JSON body to /svc/op. Post() with no argument sends the 12-byte body {"ADatum":1}, so
  // the server answers with 3012 bytes.
  std::unique_ptr<THttpResponse> Post(const std::string& ABody = "{\"ADatum\":1}")
  {
    THttpRequest lRequest("POST", FServer.Origin() + "/svc/op");
    lRequest.Headers().SetValue("Content-Type", "application/json");
    lRequest.SetContent(TBytes(ABody.begin(), ABody.end()));
    return FClient.Send(lRequest);
  }

  // ADD_FAILURE is non-fatal, so a request that succeeds still returns an exception, with code 0
  // and empty text. The caller's own expectations then fail against that.
  EWinHttpClientException PostFails()
  {
    try {
      Post();
    } catch (const EWinHttpClientException& E) {
      return E;
    }
    ADD_FAILURE() << "the request succeeded";
    return EWinHttpClientException(0, "");
  }

  // A reference dynamic_cast throws std::bad_cast if the client's engine is not a TWinHttpEngine,
  // so the settings below cannot silently reach another engine.
  TWinHttpEngine& Engine() { return dynamic_cast<TWinHttpEngine&>(FClient.Engine()); }
  // This is the host:port that a proxy sees in CONNECT for the test server.
  std::string Target() const { return "127.0.0.1:" + std::to_string(FServer.Port()); }

  // Declared first, so it is built before the server and client and torn down after them. The
  // environment stays set for as long as either one exists.
  TScopedProxyEnvironment FEnvironment;
  TTestAppServer FServer;
  THttpClient FClient;
};

TEST_F(WinHttpEngineTest, AnswerCarriesStatusReasonHeadersAndDecodedBody)
{
  const auto lResponse = Post();
  EXPECT_EQ(lResponse->StatusCode(), 201);
  EXPECT_EQ(lResponse->StatusReason(), "Created");
  EXPECT_EQ(lResponse->ContentType(), "application/json");
  EXPECT_EQ(lResponse->ContentEncoding(), "gzip");
  // The two Set-Cookie headers come back as one comma-joined value, looked up without regard to
  // case.
  EXPECT_EQ(lResponse->Headers().Get("set-cookie"), "a=1,b=2");
  const std::string lExpected = std::string(3000, ' ') + "{\"ADatum\":1}";
  // ContentLength is the decoded size, 3000 + 12 = 3012, and not the size of the gzip bytes that
  // came over the wire.
  EXPECT_EQ(lResponse->ContentLength(), static_cast<std::int64_t>(lExpected.size()));
  EXPECT_EQ(lResponse->GetContentAsString(), lExpected);
  EXPECT_EQ(FServer.Received().at(0).Header("Content-Type"), "application/json");
}

TEST_F(WinHttpEngineTest, RequestTimeoutIsAPropertyAndNamesTheServer)
{
  FServer.Stall();
  // The stalled server never answers, so only this 300 ms RequestTimeout can end the request.
  Engine().RequestTimeout = std::chrono::milliseconds(300);
  const EWinHttpClientException lError = PostFails();
  // Released only after the failure has been captured, so the stall lasts through the whole
  // timeout.
  FServer.ReleaseStalls();
  EXPECT_EQ(lError.ErrorCode(), CURLE_OPERATION_TIMEDOUT);
  // The message must name the full URL and the curl error number, and 28 is curl's code for an
  // operation timeout.
  EXPECT_NE(std::string(lError.what()).find(FServer.Origin() + "/svc/op"), std::string::npos) << lError.what();
  EXPECT_NE(std::string(lError.what()).find("curl error 28"), std::string::npos) << lError.what();
}

TEST_F(WinHttpEngineTest, ConnectTimeoutIsAProperty)
{
  TUnansweredPort lPort;
  // Nothing answers on the port, so the 200 ms ConnectTimeout ends the attempt with the same
  // timeout code as a request timeout.
  Engine().ConnectTimeout = std::chrono::milliseconds(200);
  THttpRequest lRequest("POST", "https://127.0.0.1:" + std::to_string(lPort.Port()) + "/svc/op");
  try {
    FClient.Send(lRequest);
    FAIL() << "connected";
  } catch (const EWinHttpClientException& E) {
    EXPECT_EQ(E.ErrorCode(), CURLE_OPERATION_TIMEDOUT);
    EXPECT_TRUE(NamesCurlConnectTimeout(E.what(), "127.0.0.1", lPort.Port())) << E.what();
  }
}

// The automatic mode never goes directly when the system's proxy cannot be known: behind a corporate
// proxy, direct is the wrong answer.
TEST_F(WinHttpEngineTest, SystemProxyThatCannotBeReadInTimeFailsAtTheConnectTimeout)
{
  StallSystemProxy(FEnvironment);
  Engine().ConnectTimeout = std::chrono::milliseconds(300);
  // The request timeout is set to a minute, so only the 300 ms connect timeout can end the wait
  // inside the 10 s bound checked below.
  Engine().RequestTimeout = std::chrono::milliseconds(60000);
  const auto lStart = std::chrono::steady_clock::now();
  const EWinHttpClientException lError = PostFails();
  EXPECT_EQ(lError.ErrorCode(), CURLE_OPERATION_TIMEDOUT);
  EXPECT_STREQ(lError.what(), ("System proxy configuration could not be read in time for " + FServer.Origin() +
                               "/svc/op: no answer within the connect timeout of 300 ms (automatic configuration "
                               "script or WPAD)")
                                  .c_str());
  // libproxy alone waits for minutes.
  EXPECT_LT(std::chrono::steady_clock::now() - lStart, std::chrono::seconds(10));
  // An empty log shows that the engine did not fall back to a direct connection.
  EXPECT_TRUE(FServer.Received().empty());
}

TEST_F(WinHttpEngineTest, ProgressIsReported)
{
  std::int64_t lReceived = 0;
  // Keeps the largest Received count seen. Calls may come many times, and any positive value shows
  // that progress was reported.
  FClient.OnProgress = [&](const TTransferProgress& AProgress) { lReceived = std::max(lReceived, AProgress.Received); };
  Post();
  EXPECT_GT(lReceived, 0);
}

TEST_F(WinHttpEngineTest, CustomProxyNameWithoutPortMeansPort80)
{
  Engine().ProxyMode = THttpProxyMode::Custom;
  Engine().ProxyName = "127.0.0.1";
  const EWinHttpClientException lError = PostFails();
  EXPECT_EQ(std::string(lError.what()).rfind("Proxy 127.0.0.1:80 ", 0), 0u) << lError.what();
  EXPECT_TRUE(FServer.Received().empty());
}

TEST_F(WinHttpEngineTest, BeforeSendHookErrorAbortsTheRequestAsEngineError)
{
  // The hook runs on each request handle before it is sent. Here it sets a proxy value that is not
  // a proxy, and the engine must turn that into CURLE_URL_MALFORMAT without contacting the server.
  Engine().BeforeWinHttpSendRequest = [](TWinHttpRequestHandle ARequest) {
    WinHttpSetProxyOption(ARequest, {"not a proxy", ""});
  };
  const EWinHttpClientException lError = PostFails();
  EXPECT_EQ(lError.ErrorCode(), CURLE_URL_MALFORMAT);
  EXPECT_TRUE(FServer.Received().empty());
}

class WinHttpEngineProxyTest : public WinHttpEngineTest {
protected:
  // Sets Custom mode and also sets the proxy and its credentials from the hook, so the credentials
  // take effect at send time.
  void UseProxyWithHook(const std::string& AUser, const std::string& APassword)
  {
    Engine().ProxyMode = THttpProxyMode::Custom;
    Engine().ProxyName = FProxy.Address();
    // AUser and APassword are captured by copy because the hook runs after this call has returned.
    // this is captured so that FProxy.Address() can be read at send time.
    Engine().BeforeWinHttpSendRequest = [=, this](TWinHttpRequestHandle ARequest) {
      WinHttpSetProxyOption(ARequest, {FProxy.Address(), ""});
      WinHttpSetProxyCredentials(ARequest, TWinHttpAuthScheme::Basic, AUser, APassword);
    };
  }

  // Declared after the base fixture's members, so the proxy is built after the server and client
  // and is destroyed before them.
  TTinyProxy FProxy;
};

TEST_F(WinHttpEngineProxyTest, CustomProxyWithCredentialsFromTheHookGoesThrough)
{
  UseProxyWithHook(FProxy.User(), FProxy.Password());
  EXPECT_EQ(Post()->StatusCode(), 201);
  // SawConnectTo shows that the tunnel really went through the proxy and did not go straight to
  // the server.
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(WinHttpEngineProxyTest, WrongCredentialsAreTheProxysRefusal)
{
  UseProxyWithHook(FProxy.User(), "Not-The-Password");
  const EWinHttpClientException lError = PostFails();
  const std::string lText = lError.what();
  // A wrong password gets tinyproxy's 401. The engine reports it as the proxy refusing CONNECT,
  // and the message names both hops.
  EXPECT_EQ(lText.rfind("Proxy " + FProxy.Address() + " refused CONNECT to " + Target() + ": status 401", 0), 0u)
      << lText;
  EXPECT_EQ(lText.find("Not-The-Password"), std::string::npos);
}

TEST_F(WinHttpEngineProxyTest, AutoFollowsTheSystemSettings)
{
  // ProxyMode is left as constructed. The proxy and its credentials come only from the HTTPS_PROXY
  // URL in the scoped environment.
  FEnvironment.Set("HTTPS_PROXY", "http://" + FProxy.User() + ":" + FProxy.Password() + "@" + FProxy.Address());
  EXPECT_EQ(Post()->StatusCode(), 201);
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

// A bare engine with no THttpClient around it, used against scripted peers that misbehave on
// purpose.
class WinHttpEnginePeerTest : public testing::Test {
protected:
  // The error of a GET of AUrl with AHeader set; fails the test when it succeeds.
  std::string FailureOf(const std::string& AUrl, const std::string& AHeader = "", const std::string& AValue = "")
  {
    // This 5 s bound ends the test if a peer neither answers nor breaks the request.
    FEngine.RequestTimeout = std::chrono::milliseconds(5000);
    THttpRequest lRequest("GET", AUrl);
    if (!AHeader.empty())
      lRequest.Headers().SetValue(AHeader, AValue);
    try {
      // Execute is given nullptr where a progress callback would otherwise go.
      FEngine.Execute(lRequest, nullptr);
    } catch (const EWinHttpClientException& E) {
      return E.what();
    }
    ADD_FAILURE() << "the request succeeded";
    return {};
  }

  TScopedProxyEnvironment FEnvironment;
  TWinHttpEngine FEngine;
};

TEST_F(WinHttpEnginePeerTest, EndlessTrailersEndAtTheHeaderLimitNamingTheServer)
{
  TScriptedPeer lServer(HostileScript(THostileAnswer::EndlessTrailers));
  const std::string lUrl = "http://" + lServer.Address() + "/svc/op";
  // Trailers that never end are cut at the 256 KiB header-section limit. The error names the URL
  // and the status already received.
  EXPECT_EQ(FailureOf(lUrl),
            "Response from " + lUrl + " (status 200) exceeds the limit of 256 KiB for its header section");
}

TEST_F(WinHttpEnginePeerTest, EchoingProxyShowsNoCredentials)
{
  TScriptedPeer lProxy(EchoingProxyScript());
  FEngine.ProxyMode = THttpProxyMode::Custom;
  FEngine.ProxyName = lProxy.Address();
  FEngine.BeforeWinHttpSendRequest = [](TWinHttpRequestHandle ARequest) {
    WinHttpSetProxyCredentials(ARequest, TWinHttpAuthScheme::Basic, "velmora", "Echo-Pass-31");
  };
  // Port 9 on the target is never reached, because the echoing proxy answers CONNECT with a 407
  // itself.
  const std::string lText = FailureOf("https://127.0.0.1:9/svc/op");
  EXPECT_EQ(lText.rfind("Proxy " + lProxy.Address() + " refused CONNECT to 127.0.0.1:9: status 407 You sent: ", 0), 0u)
      << lText;
  EXPECT_EQ(lText.find("Echo-Pass-31"), std::string::npos) << lText;
  // Besides the password, the encoded credential, from its seventh character on, must also be
  // absent, because the proxy echoes back whatever Proxy-Authorization it received.
  EXPECT_EQ(lText.find(BasicCredentials("velmora", "Echo-Pass-31").substr(6)), std::string::npos) << lText;
}

TEST_F(WinHttpEnginePeerTest, HeaderWithALineBreakIsRefusedBeforeSending)
{
  TScriptedPeer lServer([](TPeerConnection& AConnection) { AConnection.ReadRequest(); });
  const std::string lUrl = "http://" + lServer.Address() + "/svc/op";
  EXPECT_EQ(FailureOf(lUrl, "Authorization", "Bearer t\r\nX-Injected: yes"),
            "Request to " + lUrl + " not sent: its header \"Authorization\" holds a line break or a null character");
  // A count of zero shows that the header was refused before any connection was opened.
  EXPECT_EQ(lServer.Connections(), 0);
}

// The user typed credentials into the proxy address field.
TEST_F(WinHttpEnginePeerTest, ProxyNameWithAPasswordShowsItsHostPartOnly)
{
  FEngine.ProxyMode = THttpProxyMode::Custom;
  // In a proxy name of the form host:rest, the part after the colon is not a port. The error must
  // show only the host part.
  FEngine.ProxyName = "velmora:Geheim42";
  EXPECT_EQ(FailureOf("https://127.0.0.1:9/svc/op"),
            "Proxy name with host part \"velmora\" is not a host with an optional port");
}

} // namespace
