#include "platform/sparkle/HttpClient.h"
#include "platform/sparkle/WinHttpClientException.h"
#include "platform/sparkle/WinHttpEngine.h"
#include "platform/curl/WinHttp.h"
#include "tests/support/CurlConnectTimeout.h"
#include "tests/support/Environment.h"
#include "tests/support/StalledSystemProxy.h"
#include "tests/support/TestAppServer.h"
#include "tests/support/TinyProxy.h"
#include "tests/support/UnansweredPort.h"

#include <gtest/gtest.h>

namespace {

class WinHttpEngineTest : public testing::Test {
protected:
  void SetUp() override
  {
    FEnvironment.Set("SSL_CERT_FILE", FServer.Ca().CaFile());
    FServer.Route("POST", "/svc/*", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
      AResponse.status = 201;
      AResponse.set_header("Set-Cookie", "a=1");
      AResponse.set_header("Set-Cookie", "b=2");
      AResponse.set_content(std::string(3000, ' ') + ARequest.body, "application/json");
    });
  }

  std::unique_ptr<THttpResponse> Post(const std::string& ABody = "{\"ADatum\":1}")
  {
    THttpRequest lRequest("POST", FServer.Origin() + "/svc/op");
    lRequest.Headers().SetValue("Content-Type", "application/json");
    lRequest.SetContent(TBytes(ABody.begin(), ABody.end()));
    return FClient.Send(lRequest);
  }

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

  TWinHttpEngine& Engine() { return dynamic_cast<TWinHttpEngine&>(FClient.Engine()); }
  std::string Target() const { return "127.0.0.1:" + std::to_string(FServer.Port()); }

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
  EXPECT_EQ(lResponse->Headers().Get("set-cookie"), "a=1,b=2");
  const std::string lExpected = std::string(3000, ' ') + "{\"ADatum\":1}";
  EXPECT_EQ(lResponse->ContentLength(), static_cast<std::int64_t>(lExpected.size()));
  EXPECT_EQ(lResponse->GetContentAsString(), lExpected);
  EXPECT_EQ(FServer.Received().at(0).Header("Content-Type"), "application/json");
}

TEST_F(WinHttpEngineTest, RequestTimeoutIsAPropertyAndNamesTheServer)
{
  FServer.Stall();
  Engine().RequestTimeout = std::chrono::milliseconds(300);
  const EWinHttpClientException lError = PostFails();
  FServer.ReleaseStalls();
  EXPECT_EQ(lError.ErrorCode(), CURLE_OPERATION_TIMEDOUT);
  EXPECT_NE(std::string(lError.what()).find(FServer.Origin() + "/svc/op"), std::string::npos) << lError.what();
  EXPECT_NE(std::string(lError.what()).find("curl error 28"), std::string::npos) << lError.what();
}

TEST_F(WinHttpEngineTest, ConnectTimeoutIsAProperty)
{
  TUnansweredPort lPort;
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
  EXPECT_TRUE(FServer.Received().empty());
}

TEST_F(WinHttpEngineTest, ProgressIsReported)
{
  std::int64_t lReceived = 0;
  FClient.OnProgress = [&](const THttpProgress& AProgress) { lReceived = std::max(lReceived, AProgress.Received); };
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
  Engine().BeforeWinHttpSendRequest = [](CURL* ARequest) { WinHttpSetProxyOption(ARequest, {"not a proxy", ""}); };
  const EWinHttpClientException lError = PostFails();
  EXPECT_EQ(lError.ErrorCode(), CURLE_URL_MALFORMAT);
  EXPECT_TRUE(FServer.Received().empty());
}

class WinHttpEngineProxyTest : public WinHttpEngineTest {
protected:
  void UseProxyWithHook(const std::string& AUser, const std::string& APassword)
  {
    Engine().ProxyMode = THttpProxyMode::Custom;
    Engine().ProxyName = FProxy.Address();
    Engine().BeforeWinHttpSendRequest = [=, this](CURL* ARequest) {
      WinHttpSetProxyOption(ARequest, {FProxy.Address(), ""});
      WinHttpSetProxyCredentials(ARequest, TWinHttpAuthScheme::Basic, AUser, APassword);
    };
  }

  TTinyProxy FProxy;
};

TEST_F(WinHttpEngineProxyTest, CustomProxyWithCredentialsFromTheHookGoesThrough)
{
  UseProxyWithHook(FProxy.User(), FProxy.Password());
  EXPECT_EQ(Post()->StatusCode(), 201);
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(WinHttpEngineProxyTest, WrongCredentialsAreTheProxysRefusal)
{
  UseProxyWithHook(FProxy.User(), "Not-The-Password");
  const EWinHttpClientException lError = PostFails();
  const std::string lText = lError.what();
  EXPECT_EQ(lText.rfind("Proxy " + FProxy.Address() + " refused CONNECT to " + Target() + ": status 401", 0), 0u)
      << lText;
  EXPECT_EQ(lText.find("Not-The-Password"), std::string::npos);
}

TEST_F(WinHttpEngineProxyTest, AutoFollowsTheSystemSettings)
{
  FEnvironment.Set("HTTPS_PROXY", "http://" + FProxy.User() + ":" + FProxy.Password() + "@" + FProxy.Address());
  EXPECT_EQ(Post()->StatusCode(), 201);
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

} // namespace
