#include "platform/curl/CurlError.h"
#include "platform/curl/CurlFailure.h"
#include "platform/curl/CurlTransfer.h"
#include "platform/rtl/HeaderList.h"
#include "tests/support/BasicOnlyProxy.h"
#include "tests/support/CertStoreCases.h"
#include "tests/support/Compressed.h"
#include "tests/support/CurlConnectTimeout.h"
#include "tests/support/Environment.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/StalledResolver.h"
#include "tests/support/TestAppServer.h"
#include "tests/support/TinyProxy.h"
#include "tests/support/UnansweredPort.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string Text(const TBytes& ABytes)
{
  return std::string(ABytes.begin(), ABytes.end());
}

class CurlTransferTest : public testing::Test {
protected:
  void SetUp() override
  {
    FEnvironment.Set("SSL_CERT_FILE", FServer.Ca().CaFile());
    FEnvironment.Unset("SSL_CERT_DIR");
    FServer.Route("POST", "/echo", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
      AResponse.set_header("X-Echo-Length", std::to_string(ARequest.body.size()));
      AResponse.set_content(ARequest.body, "application/octet-stream");
    });
    FServer.Route("GET", "/json", [](const httplib::Request&, httplib::Response& AResponse) {
      AResponse.set_content(std::string(4000, ' ') + "{\"value\":true}", "application/json");
    });
  }

  std::string Url(const std::string& APath) const { return FServer.Origin() + APath; }

  // Runs ATransfer and returns its failure; fails the test when it succeeds.
  static ECurlError FailureOf(TCurlTransfer& ATransfer)
  {
    try {
      ATransfer.Perform();
    } catch (const ECurlError& E) {
      return E;
    }
    ADD_FAILURE() << "the request succeeded";
    return ECurlError(CURLE_OK, "");
  }

  TScopedProxyEnvironment FEnvironment;
  TTestAppServer FServer;
};

TEST_F(CurlTransferTest, PostsBinaryBodyAndReadsAnswerOverVerifiedTls)
{
  TCurlTransfer lTransfer("POST", Url("/echo"));
  const TBytes lBody{0, 1, 2, 0xFF, 0, 'x'};
  lTransfer.SetBody(lBody);
  lTransfer.AddHeader("X-Test", "yes");
  lTransfer.SetUserAgent("Velmora test");
  const TCurlResponse lResponse = lTransfer.Perform();

  EXPECT_EQ(lResponse.StatusCode, 200);
  EXPECT_EQ(lResponse.StatusReason, "OK");
  EXPECT_EQ(lResponse.Body, lBody);
  EXPECT_EQ(HeaderValue(lResponse.Headers, "X-Echo-Length"), "6");
  const TRecordedRequest lReceived = FServer.Received().at(0);
  EXPECT_EQ(lReceived.Method, "POST");
  EXPECT_EQ(lReceived.Header("X-Test"), "yes");
  EXPECT_EQ(lReceived.Header("User-Agent"), "Velmora test");
  // No content type that nobody asked for, no 100-continue round trip.
  EXPECT_FALSE(lReceived.HasHeader("Content-Type"));
  EXPECT_FALSE(lReceived.HasHeader("Expect"));
}

TEST_F(CurlTransferTest, CaDirectoryFromSslCertDirIsTrustedToo)
{
  FEnvironment.Unset("SSL_CERT_FILE");
  FEnvironment.Set("SSL_CERT_DIR", FServer.Ca().CaDir());
  TCurlTransfer lTransfer("GET", Url("/json"));
  EXPECT_EQ(lTransfer.Perform().StatusCode, 200);
}

TEST_F(CurlTransferTest, UnknownCaFailsVerificationNamingTheServer)
{
  TTestCa lOtherCa;
  FEnvironment.Set("SSL_CERT_FILE", lOtherCa.CaFile());
  TCurlTransfer lTransfer("GET", Url("/json"));
  const ECurlError lError = FailureOf(lTransfer);
  EXPECT_EQ(lError.Code(), CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_NE(std::string(lError.what()).find("Request to " + Url("/json") + " failed"), std::string::npos)
      << lError.what();
}

// The socket client verifies against the same stores and explains them in the same words. libcurl
// refuses a named file that it cannot load before the handshake; the error must tell why.
TEST_F(CurlTransferTest, StoreIsTrustedOrTheCertificateErrorSaysWhatIsWrongWithIt)
{
  const TTempDir lTemp;
  std::size_t lTrusted = 0;
  for (const TCertStoreCase& lCase : CertStoreCases(lTemp, FServer.Ca())) {
    NameStore(FEnvironment, lCase);
    TCurlTransfer lTransfer("GET", Url("/json"));
    if (lCase.Explanation.empty()) {
      ++lTrusted;
      long lStatus = 0;
      EXPECT_NO_THROW(lStatus = lTransfer.Perform().StatusCode) << lCase.Name;
      EXPECT_EQ(lStatus, 200) << lCase.Name;
      continue;
    }
    const ECurlError lError = FailureOf(lTransfer);
    EXPECT_TRUE(IsCertificateFailure(lError.Code())) << lError.what();
    const std::string lText = lError.what();
    EXPECT_TRUE(lText.starts_with("Request to " + Url("/json") + " failed: ")) << lText;
    EXPECT_TRUE(lText.ends_with(" (" + lCase.Explanation + ")")) << lText;
  }
  // No request reached the server under a store that does not trust it.
  EXPECT_EQ(FServer.Received().size(), lTrusted);
}

TEST_F(CurlTransferTest, CertificateForAnotherNameOrAddressIsRefused)
{
  // The certificate names only 127.0.0.1 and localhost. Both hosts below reach the server: the name
  // through curl's own resolve list, the IPv4-mapped IPv6 address as it is, but is another address.
  const std::string lPort = std::to_string(FServer.Port());
  TCurlSlist lResolve;
  lResolve.Append("server.example:" + lPort + ":127.0.0.1");
  for (const std::string lHost : {"server.example", "[::ffff:127.0.0.1]"}) {
    TCurlTransfer lTransfer("GET", "https://" + lHost + ":" + lPort + "/json");
    curl_easy_setopt(lTransfer.Handle(), CURLOPT_RESOLVE, lResolve.Get());
    const ECurlError lError = FailureOf(lTransfer);
    EXPECT_EQ(lError.Code(), CURLE_PEER_FAILED_VERIFICATION) << lError.what();
    EXPECT_NE(std::string(lError.what()).find("no alternative certificate subject name matches"), std::string::npos)
        << lError.what();
  }
  EXPECT_TRUE(FServer.Received().empty());
}

TEST_F(CurlTransferTest, GzipAndDeflateBodiesAreDecoded)
{
  TCurlTransfer lGzip("GET", Url("/json"));
  const TCurlResponse lZipped = lGzip.Perform();
  EXPECT_EQ(HeaderValue(lZipped.Headers, "Content-Encoding"), "gzip");
  EXPECT_EQ(Text(lZipped.Body), std::string(4000, ' ') + "{\"value\":true}");

  const std::string lPlain(5000, 'd');
  FServer.AnswerRaw(
      {200, "application/octet-stream", {{"Content-Encoding", "deflate"}}, Compressed(lPlain, 15), std::nullopt});
  TCurlTransfer lDeflate("GET", Url("/json"));
  EXPECT_EQ(Text(lDeflate.Perform().Body), lPlain);
}

TEST_F(CurlTransferTest, StalledServerRunsIntoTheRequestTimeout)
{
  FServer.Stall();
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetTimeouts({std::chrono::milliseconds(5000), std::chrono::milliseconds(300)});
  const ECurlError lError = FailureOf(lTransfer);
  FServer.ReleaseStalls();
  EXPECT_EQ(lError.Code(), CURLE_OPERATION_TIMEDOUT);
}

TEST_F(CurlTransferTest, ConnectTimeoutBoundsTheConnectionOnItsOwn)
{
  TUnansweredPort lPort;
  TCurlTransfer lTransfer("GET", "https://127.0.0.1:" + std::to_string(lPort.Port()) + "/");
  lTransfer.SetTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(60000)});
  const ECurlError lError = FailureOf(lTransfer);
  EXPECT_EQ(lError.Code(), CURLE_OPERATION_TIMEDOUT);
  EXPECT_TRUE(NamesCurlConnectTimeout(lError.what(), "127.0.0.1", lPort.Port())) << lError.what();
}

TEST(CurlTransferResolver, NameServerThatNeverAnswersEndsByTheConnectTimeout)
{
  const auto lStart = std::chrono::steady_clock::now();
  const std::optional<std::string> lText = RunWithStalledResolver([] {
    TCurlTransfer lTransfer("GET", "http://server.example/bin");
    lTransfer.SetTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(60000)});
    try {
      lTransfer.Perform();
      return std::string("answered");
    } catch (const ECurlError& E) {
      return std::string(E.what());
    }
  });
  if (!lText)
    GTEST_SKIP() << "no namespaces to stall the resolver in";
  // libcurl gives the time it took, which a loaded machine stretches past 399 ms: the connect timeout
  // ended it if that lies between it and the request timeout.
  const std::string lPrefix =
      "Request to http://server.example/bin failed: Timeout was reached (curl error 28): Resolving timed out after ";
  ASSERT_EQ(lText->rfind(lPrefix, 0), 0u) << *lText;
  const long lTook = std::strtol(lText->c_str() + lPrefix.size(), nullptr, 10);
  EXPECT_GE(lTook, 300) << *lText;
  EXPECT_LT(lTook, 60000) << *lText;
  // The system's resolver alone gives up after 30 s.
  EXPECT_LT(std::chrono::steady_clock::now() - lStart, std::chrono::seconds(10));
}

TEST_F(CurlTransferTest, TruncatedBodyIsAnError)
{
  FServer.AnswerRaw({200, "application/octet-stream", {}, std::string(1000, 'x'), 10});
  TCurlTransfer lTransfer("GET", Url("/json"));
  EXPECT_EQ(FailureOf(lTransfer).Code(), CURLE_PARTIAL_FILE);
}

TEST_F(CurlTransferTest, BodyPastTheLimitStopsTheTransfer)
{
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetMaxResponseSize(100);
  const ECurlError lError = FailureOf(lTransfer);
  EXPECT_STREQ(lError.what(),
               ("Response from " + Url("/json") + " (status 200) exceeds the limit of 100 bytes for its body").c_str());
}

TEST_F(CurlTransferTest, ProgressHandlerCanAbortWithItsOwnError)
{
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetOnProgress([](const TTransferProgress&) { throw std::logic_error("cancelled by the user"); });
  EXPECT_THROW(
      {
        try {
          lTransfer.Perform();
        } catch (const std::logic_error& E) {
          EXPECT_STREQ(E.what(), "cancelled by the user");
          throw;
        }
      },
      std::logic_error);
}

TEST_F(CurlTransferTest, DirectMeansDirectWhateverCurlsOwnVariablesSay)
{
  FEnvironment.Set("https_proxy", "http://127.0.0.1:9");
  FEnvironment.Set("ALL_PROXY", "http://127.0.0.1:9");
  TCurlTransfer lTransfer("GET", Url("/json"));
  EXPECT_EQ(lTransfer.Perform().StatusCode, 200);
}

TEST_F(CurlTransferTest, UnreachableProxyIsNamedAsTheFailingHop)
{
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetProxy({"http://127.0.0.1:9", "", "", ""});
  const ECurlError lError = FailureOf(lTransfer);
  EXPECT_EQ(std::string(lError.what()).rfind("Proxy 127.0.0.1:9 failed for " + Url("/json"), 0), 0u) << lError.what();
}

TEST_F(CurlTransferTest, ProxyUrlThatCurlCannotReadNeverShowsItsPassword)
{
  // As a proxy variable may hold it: the password's "#" unencoded, which curl refuses to read.
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetProxy({"http://velmora:Winter#24@127.0.0.1:9", "", "", ""});
  const std::string lText = FailureOf(lTransfer).what();
  EXPECT_EQ(lText.rfind("Proxy http://127.0.0.1:9 failed for " + Url("/json"), 0), 0u) << lText;
  EXPECT_EQ(lText.find("Winter"), std::string::npos) << lText;
}

struct THostileProxyCase {
  const char* Name;
  std::string Answer; // to CONNECT; none: the proxy closes at once
  bool Silent;        // the proxy reads CONNECT and says nothing
  const char* Detail; // after "Proxy <p> "
};

void PrintTo(const THostileProxyCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class CurlTransferHostileProxyTest : public CurlTransferTest, public testing::WithParamInterface<THostileProxyCase> {};

TEST_P(CurlTransferHostileProxyTest, FailureIsTheProxysAndNamesIt)
{
  TScriptedPeer lProxy([](TPeerConnection& AConnection) {
    if (!AConnection.ReadRequest())
      return;
    if (!GetParam().Answer.empty())
      AConnection.Write(GetParam().Answer);
    if (GetParam().Silent || !GetParam().Answer.empty())
      AConnection.WaitForClose();
  });
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetProxy({"http://" + lProxy.Address(), "", "", ""});
  lTransfer.SetTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(5000)});
  const std::string lText = FailureOf(lTransfer).what();
  EXPECT_EQ(lText.rfind("Proxy " + lProxy.Address() + " " + GetParam().Detail, 0), 0u) << lText;
  EXPECT_TRUE(FServer.Received().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, CurlTransferHostileProxyTest,
                         testing::Values(THostileProxyCase{"Forbidden", HttpAnswer("403 Forbidden", "no"), false,
                                                           "refused CONNECT to 127.0.0.1:"},
                                         THostileProxyCase{"Garbage", "garbage\r\n\r\n", false,
                                                           "failed for https://127.0.0.1:"},
                                         THostileProxyCase{"ClosesAtOnce", "", false, "failed for https://127.0.0.1:"},
                                         THostileProxyCase{"Silent", "", true, "failed for https://127.0.0.1:"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// A status reason is the peer's own text, with any bytes curl lets through: all but LF, in lines of up
// to 100 KB (16 KB in an answer to CONNECT).
std::string HostileReason(std::size_t ALength)
{
  return "Denied\rX-Injected: 1\x1B[31m\xE2\x80\xA8" + std::string(ALength, 'r');
}

// What an error text or the answer shows of it: 200 characters on one line, and the count of the rest.
std::string ReasonShown(std::size_t ALength)
{
  return "Denied X-Injected: 1 [31m " + std::string(174, 'r') + " \xE2\x80\xA6 (" + std::to_string(ALength - 174) +
         " more characters)";
}

struct THostileReasonCase {
  const char* Name;
  const char* Scheme;  // of the request: https goes through a tunnel
  std::size_t Length;  // of the reason
  const char* Refusal; // after "Proxy <p> "
};

void PrintTo(const THostileReasonCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class CurlTransferHostileReasonTest : public CurlTransferTest,
                                      public testing::WithParamInterface<THostileReasonCase> {};

TEST_P(CurlTransferHostileReasonTest, ProxysReasonReachesTheErrorCutAndOnOneLine)
{
  TScriptedPeer lProxy([](TPeerConnection& AConnection) {
    if (!AConnection.ReadRequest())
      return;
    AConnection.Write("HTTP/1.1 407 " + HostileReason(GetParam().Length) + "\r\nContent-Length: 0\r\n\r\n");
    AConnection.WaitForClose();
  });
  const std::string lTarget = "127.0.0.1:" + std::to_string(FServer.Port());
  TCurlTransfer lTransfer("GET", std::string(GetParam().Scheme) + "://" + lTarget + "/json");
  lTransfer.SetProxy({"http://" + lProxy.Address(), "", "", ""});
  const std::string lText = FailureOf(lTransfer).what();
  const std::string lExpected = "Proxy " + lProxy.Address() + " " + GetParam().Refusal + " " + lTarget +
                                ": status 407 " + ReasonShown(GetParam().Length);
  EXPECT_TRUE(lText == lExpected) << lText.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(Hops, CurlTransferHostileReasonTest,
                         testing::Values(THostileReasonCase{"Tunnel", "https", 15000, "refused CONNECT to"},
                                         THostileReasonCase{"Forwarded", "http", 65000, "refused the request to"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(CurlTransferTest, ServersReasonIsCutAndOnOneLine)
{
  TScriptedPeer lServer([](TPeerConnection& AConnection) {
    if (AConnection.ReadRequest())
      AConnection.Write("HTTP/1.1 500 " + HostileReason(65000) + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  });
  TCurlTransfer lTransfer("GET", "http://" + lServer.Address() + "/json");
  const TCurlResponse lResponse = lTransfer.Perform();
  EXPECT_EQ(lResponse.StatusCode, 500);
  EXPECT_TRUE(lResponse.StatusReason == ReasonShown(65000)) << lResponse.StatusReason.substr(0, 400);
}

class CurlTransferProxyTest : public CurlTransferTest {
protected:
  std::string Target() const { return "127.0.0.1:" + std::to_string(FServer.Port()); }
  TTinyProxy FProxy;
};

TEST_F(CurlTransferProxyTest, CredentialsOpenTheTunnel)
{
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetProxy({FProxy.Url(), "", FProxy.User(), FProxy.Password()});
  EXPECT_EQ(lTransfer.Perform().StatusCode, 200);
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

struct TRefusedCase {
  const char* User;
  const char* Password;
  long Status;
};

void PrintTo(const TRefusedCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Status;
}

class CurlTransferRefusedTest : public CurlTransferProxyTest, public testing::WithParamInterface<TRefusedCase> {};

TEST_P(CurlTransferRefusedTest, RefusalNamesProxyAndStatusButNoPassword)
{
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetProxy({FProxy.Url(), "", GetParam().User, GetParam().Password});
  const ECurlError lError = FailureOf(lTransfer);
  EXPECT_EQ(lError.ProxyStatus(), GetParam().Status);
  const std::string lText = lError.what();
  EXPECT_EQ(lText.rfind("Proxy " + FProxy.Address() + " refused CONNECT to " + Target() + ": status " +
                            std::to_string(GetParam().Status),
                        0),
            0u)
      << lText;
  if (*GetParam().Password) {
    EXPECT_EQ(lText.find(GetParam().Password), std::string::npos);
  }
  EXPECT_TRUE(FServer.Received().empty());
}

// tinyproxy answers 407 without credentials and 401 for wrong ones; both are the proxy's refusal.
INSTANTIATE_TEST_SUITE_P(Credentials, CurlTransferRefusedTest,
                         testing::Values(TRefusedCase{"", "", 407}, TRefusedCase{"velmora", "Wrong-Pass-77", 401}));

TEST_F(CurlTransferProxyTest, PlainRequestRefusedByTheProxyIsTheProxysError)
{
  TCurlTransfer lTransfer("GET", "http://" + Target() + "/json");
  lTransfer.SetProxy({FProxy.Url(), "", "", ""});
  const ECurlError lError = FailureOf(lTransfer);
  EXPECT_EQ(lError.ProxyStatus(), 407);
  EXPECT_EQ(std::string(lError.what())
                .rfind("Proxy " + FProxy.Address() + " refused the request to " + Target() + ": status 407", 0),
            0u)
      << lError.what();
}

TEST_F(CurlTransferProxyTest, ServersOwn407BehindTheTunnelIsItsAnswer)
{
  // The proxy opened the tunnel; what comes through it is the server's, whatever its status.
  FServer.AnswerRaw({407, "text/plain", {}, "the server's own 407", std::nullopt});
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetProxy({FProxy.Url(), "", FProxy.User(), FProxy.Password()});
  const TCurlResponse lResponse = lTransfer.Perform();
  EXPECT_EQ(lResponse.StatusCode, 407);
  EXPECT_EQ(Text(lResponse.Body), "the server's own 407");
}

TEST_F(CurlTransferProxyTest, SystemProxyFollowsHttpsProxyVariable)
{
  FEnvironment.Set("https_proxy", "http://" + FProxy.User() + ":" + FProxy.Password() + "@" + FProxy.Address());
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.UseSystemProxy();
  EXPECT_EQ(lTransfer.Perform().StatusCode, 200);
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(CurlTransferProxyTest, ExplicitProxyHoldsAgainstCurlsNoProxyVariable)
{
  FEnvironment.Set("no_proxy", "127.0.0.1");
  FEnvironment.Set("NO_PROXY", "127.0.0.1");
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetProxy({FProxy.Url(), "", FProxy.User(), FProxy.Password()});
  EXPECT_EQ(lTransfer.Perform().StatusCode, 200);
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

struct THeaderBreakCase {
  const char* Name;
  const char* Header;
  const char* Value;
};

void PrintTo(const THeaderBreakCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class CurlTransferHeaderBreak : public testing::TestWithParam<THeaderBreakCase> {};

// A value with a line break would become a header of its own: refused before anything is sent, naming the
// header but not its value.
TEST_P(CurlTransferHeaderBreak, IsRefusedBeforeSending)
{
  TScriptedPeer lServer([](TPeerConnection& AConnection) {
    if (AConnection.ReadRequest())
      AConnection.Write(HttpAnswer("200 OK", "sent"));
  });
  const std::string lUrl = "http://" + lServer.Address() + "/x";
  try {
    TCurlTransfer lTransfer("POST", lUrl);
    lTransfer.AddHeader("Content-Type", "text/plain");
    if (std::string(GetParam().Header) == "User-Agent")
      lTransfer.SetUserAgent(GetParam().Value);
    else
      lTransfer.AddHeader(GetParam().Header, GetParam().Value);
    lTransfer.Perform();
    ADD_FAILURE() << "sent";
  } catch (const ECurlError& E) {
    EXPECT_EQ(E.Code(), CURLE_BAD_FUNCTION_ARGUMENT);
    EXPECT_STREQ(E.what(), ("Request to " + lUrl + " not sent: its header \"" + GetParam().Name +
                            "\" holds a line break or a null character")
                               .c_str());
  }
  EXPECT_EQ(lServer.Connections(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, CurlTransferHeaderBreak,
    testing::Values(THeaderBreakCase{"Authorization", "Authorization", "Bearer t\r\nX-Injected: yes"},
                    THeaderBreakCase{"X-Lf", "X-Lf", "a\nX-Injected: yes"}, THeaderBreakCase{"X-Cr", "X-Cr", "a\rb"},
                    THeaderBreakCase{"User-Agent", "User-Agent", "Velmora\r\nX-Injected: yes"},
                    THeaderBreakCase{"X-Injected: yes X-Name", "X-Injected: yes\r\nX-Name", "v"}),
    [](const auto& AInfo) { return std::to_string(AInfo.index); });

class CurlTransferBasicOnlyProxyTest : public CurlTransferTest {
protected:
  TCurlTransfer& Through(const std::string& APassword)
  {
    FTransfer.SetProxy({"http://" + FProxy.Address(), "", "velmora", APassword});
    FTransfer.SetTimeouts({std::chrono::milliseconds(5000), std::chrono::milliseconds(5000)});
    return FTransfer;
  }

  TScriptedPeer FProxy{BasicOnlyProxyScript("velmora", "Basic-Only-Pass")};
  TCurlTransfer FTransfer{"GET", Url("/json")};
};

// curl, free to pick the scheme, asks without credentials first; the proxy closes after its 407.
TEST_F(CurlTransferBasicOnlyProxyTest, ProxyThatClosesAfterAskingGetsBasicAtOnce)
{
  EXPECT_EQ(Through("Basic-Only-Pass").Perform().StatusCode, 200);
  EXPECT_EQ(ConnectsWithCredentials(FProxy, "velmora", "Basic-Only-Pass"), 1);
  EXPECT_EQ(FServer.Received().size(), 1u);
}

TEST_F(CurlTransferBasicOnlyProxyTest, WrongPasswordIsRefusedAfterOneMoreTry)
{
  const ECurlError lError = FailureOf(Through("Wrong-Pass-77"));
  EXPECT_EQ(lError.ProxyStatus(), 407);
  EXPECT_EQ(std::string(lError.what()).rfind("Proxy " + FProxy.Address() + " refused CONNECT to 127.0.0.1:", 0), 0u)
      << lError.what();
  EXPECT_EQ(FProxy.Connections(), 2);
}

// Only a closed connection is worth another try: a proxy that stalls has had the whole request timeout.
TEST_F(CurlTransferTest, ProxyThatStallsAfterAskingForBasicIsNotAskedAgain)
{
  TScriptedPeer lProxy([](TPeerConnection& AConnection) {
    if (!AConnection.ReadRequest())
      return;
    AConnection.Write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n"
                      "Content-Length: 0\r\n\r\n");
    AConnection.WaitForClose();
  });
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetProxy({"http://" + lProxy.Address(), "", "velmora", "Stall-Pass-8"});
  lTransfer.SetTimeouts({std::chrono::milliseconds(5000), std::chrono::milliseconds(300)});
  EXPECT_EQ(FailureOf(lTransfer).Code(), CURLE_OPERATION_TIMEDOUT);
  EXPECT_EQ(lProxy.Connections(), 1);
}

struct TChallengeCase {
  const char* Name;
  const char* Challenges; // the Proxy-Authenticate lines of every 407
  bool Close;             // the proxy closes the connection after each 407
  bool Ntlm;              // curl answers with NTLM on the same connection
};

void PrintTo(const TChallengeCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class CurlTransferChallengeTest : public CurlTransferTest, public testing::WithParamInterface<TChallengeCase> {};

// A proxy that asks for more than Basic keeps curl's own handling: the credentials never go out as Basic.
TEST_P(CurlTransferChallengeTest, OtherSchemesStayCurls)
{
  TScriptedPeer lProxy([](TPeerConnection& AConnection) {
    for (int lAnswer = 0; lAnswer < 2 && AConnection.ReadRequest(); ++lAnswer) {
      AConnection.Write(std::string("HTTP/1.1 407 Proxy Authentication Required\r\n") + GetParam().Challenges +
                        "Content-Length: 0\r\n\r\n");
      if (GetParam().Close)
        return;
    }
  });
  TCurlTransfer lTransfer("GET", Url("/json"));
  lTransfer.SetProxy({"http://" + lProxy.Address(), "", "velmora", "Ntlm-Pass-5"});
  lTransfer.SetTimeouts({std::chrono::milliseconds(5000), std::chrono::milliseconds(5000)});
  FailureOf(lTransfer);
  const std::vector<std::string> lRequests = lProxy.Requests();
  for (const std::string& lRequest : lRequests)
    EXPECT_EQ(lRequest.find("Proxy-Authorization: Basic"), std::string::npos) << lRequest;
  if (GetParam().Ntlm) {
    ASSERT_EQ(lRequests.size(), 2u);
    EXPECT_NE(lRequests[1].find("Proxy-Authorization: NTLM "), std::string::npos) << lRequests[1];
  }
  EXPECT_EQ(lProxy.Connections(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Challenges, CurlTransferChallengeTest,
    testing::Values(TChallengeCase{"Ntlm", "Proxy-Authenticate: NTLM\r\n", false, true},
                    TChallengeCase{"NtlmOrBasic",
                                   "Proxy-Authenticate: NTLM\r\nProxy-Authenticate: Basic realm=\"p\"\r\n", false,
                                   true},
                    TChallengeCase{"NtlmThenClose", "Proxy-Authenticate: NTLM\r\n", true, false},
                    TChallengeCase{"NegotiateOrBasicThenClose",
                                   "Proxy-Authenticate: Negotiate\r\nProxy-Authenticate: Basic realm=\"p\"\r\n", true,
                                   false}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
