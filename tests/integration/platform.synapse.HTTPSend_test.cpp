/*
 * Tests THTTPSend, the socket HTTP client, over verified TLS against a local test server, and over
 * plain HTTP against scripted peers and proxies. HTTPSendTest sets SSL_CERT_FILE to the test CA
 * and installs OpenSSL as the process-wide TLS layer, then puts TSSLNone back in TearDown. The
 * tests check how certificate stores are trusted or explained, how bodies are decoded, how
 * timeouts, refused connections and unknown hosts are reported, how connections are reused, and
 * how answers that are not HTTP are refused. The proxy fixtures use scripted proxies and
 * tinyproxy. Their errors must name the failing hop, use the right TSynaFailure, and never show a
 * password.
 */
#include "platform/synapse/ESynapseError.h"
#include "platform/synapse/HTTPSend.h"
#include "platform/synapse/SSLOpenSSL.h"
#include "tests/support/CertStoreCases.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/Compressed.h"
#include "tests/support/Environment.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/StalledResolver.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestAppServer.h"
#include "tests/support/TinyProxy.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

using namespace std::chrono_literals;

// Copies the bytes one to one, with no decoding, so zero bytes and bytes above 127 survive.
std::string Text(const TBytes& ABytes)
{
  return std::string(ABytes.begin(), ABytes.end());
}

TBytes Bytes(const std::string& AText)
{
  return TBytes(AText.begin(), AText.end());
}

// The error that the request raises; fails the test when it succeeds.
ESynapseError FailureOf(THTTPSend& AClient, const std::string& AMethod, const std::string& AUrl)
{
  try {
    AClient.HTTPMethod(AMethod, AUrl);
  } catch (const ESynapseError& E) {
    return E;
  }
  ADD_FAILURE() << "the request succeeded with status " << AClient.ResultCode();
  return ESynapseError(TSynaFailure::Setup, "");
}

bool StartsWith(const std::string& AText, const std::string& APrefix)
{
  // rfind starting at position 0 can only match there, so this is true exactly when APrefix opens
  // AText, and always true for an empty prefix.
  return AText.rfind(APrefix, 0) == 0;
}

// What the C library says of a refused connection, as the socket layer words it.
std::string ConnectionRefused()
{
  // The expected text is taken from the system category rather than written out, so it matches the
  // platform's own wording for ECONNREFUSED.
  return std::system_category().message(ECONNREFUSED);
}

class HTTPSendTest : public testing::Test {
protected:
  void SetUp() override
  {
    // Only the test CA file decides trust. SSL_CERT_DIR is unset so that a directory in the outer
    // environment cannot add trust.
    FEnvironment.Set("SSL_CERT_FILE", FServer.Ca().CaFile());
    FEnvironment.Unset("SSL_CERT_DIR");
    // OpenSSL must be installed before any https request. An ASSERT here ends the test when TLS
    // cannot be initialised.
    ASSERT_TRUE(InitSSLInterface());
    SetSSLImplementation(std::make_shared<TSSLOpenSSL>());
    FServer.Route("POST", "/echo", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
      AResponse.set_content(ARequest.body, "application/octet-stream");
    });
    FServer.Route("GET", "/json", [](const httplib::Request&, httplib::Response& AResponse) {
      // 4000 spaces plus the 14-byte JSON give a 4014-byte body. The gzip test below expects that
      // body to arrive gzip-encoded.
      AResponse.set_content(std::string(4000, ' ') + "{\"value\":true}", "application/json");
    });
  }

  // TSSLNone is installed again so that the OpenSSL layer does not carry over into other tests.
  void TearDown() override { SetSSLImplementation(std::make_shared<TSSLNone>()); }

  std::string Url(const std::string& APath) const { return FServer.Origin() + APath; }

  // Declaration order means the environment is built before the server and client and outlives
  // both.
  TScopedProxyEnvironment FEnvironment;
  TTestAppServer FServer;
  THTTPSend FClient;
};

TEST_F(HTTPSendTest, PostsBodyOverVerifiedTlsAsSynapse)
{
  // The zero bytes and 0xFF must survive the round trip unchanged, which shows the body is handled
  // as bytes and not as a C string.
  const TBytes lBody{0, 1, 2, 0xFF, 0, 'x'};
  FClient.Document() = lBody;
  FClient.SetMimeType("application/octet-stream");
  FClient.Headers().emplace_back("X-Test", "yes");
  FClient.HTTPMethod("POST", Url("/echo"));

  EXPECT_EQ(FClient.ResultCode(), 200);
  EXPECT_EQ(FClient.ResultString(), "OK");
  EXPECT_EQ(FClient.Document(), lBody);
  EXPECT_EQ(FClient.ResponseHeader("content-type"), "application/octet-stream");
  const TRecordedRequest lReceived = FServer.Received().at(0);
  EXPECT_EQ(lReceived.Path, "/echo");
  // The client's default User-Agent, sent when none is set.
  EXPECT_EQ(lReceived.Header("User-Agent"), "Mozilla/4.0 (compatible; Synapse)");
  EXPECT_EQ(lReceived.Header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(lReceived.Header("X-Test"), "yes");
  // The Host header carries the port, since the server is on a port other than 443.
  EXPECT_EQ(lReceived.Header("Host"), "127.0.0.1:" + std::to_string(FServer.Port()));
}

TEST_F(HTTPSendTest, HttpsWithoutTlsLayerFailsClearlyBeforeConnecting)
{
  // Only this test runs with no TLS layer. The error is raised before any connection, so the
  // server records nothing.
  SetSSLImplementation(std::make_shared<TSSLNone>());
  const ESynapseError lError = FailureOf(FClient, "GET", Url("/json"));
  EXPECT_EQ(lError.Failure(), TSynaFailure::Setup);
  EXPECT_STREQ(lError.what(), ("Request to " + Url("/json") +
                               " failed: no TLS layer is installed (the socket HTTP client's TLS layer is \"none\")")
                                  .c_str());
  EXPECT_TRUE(FServer.Received().empty());
}

TEST_F(HTTPSendTest, CaDirectoryFromSslCertDirIsTrustedToo)
{
  // Trust now comes only from the CA directory.
  FEnvironment.Unset("SSL_CERT_FILE");
  FEnvironment.Set("SSL_CERT_DIR", FServer.Ca().CaDir());
  FClient.HTTPMethod("GET", Url("/json"));
  EXPECT_EQ(FClient.ResultCode(), 200);
}

TEST_F(HTTPSendTest, UnknownCaFailsWithCertificateErrorNamingTheServer)
{
  TTestCa lOtherCa;
  FEnvironment.Set("SSL_CERT_FILE", lOtherCa.CaFile());
  const ESynapseError lError = FailureOf(FClient, "GET", Url("/json"));
  EXPECT_EQ(lError.Failure(), TSynaFailure::Certificate);
  EXPECT_TRUE(StartsWith(lError.what(), "Request to " + Url("/json") + " failed: the certificate of 127.0.0.1:" +
                                            std::to_string(FServer.Port()) + " could not be verified: "))
      << lError.what();
  EXPECT_TRUE(FServer.Received().empty());
}

TEST_F(HTTPSendTest, StoreFixedUnderTheSameNameIsTrustedFromTheNextRequest)
{
  const TTempDir lTemp;
  TTestCa lOtherCa;
  const std::string lStore = lTemp.File("ca.pem");
  // The store first holds a CA that does not trust the server, so the first request fails on its
  // certificate.
  std::filesystem::copy_file(lOtherCa.CaFile(), lStore);
  FEnvironment.Set("SSL_CERT_FILE", lStore);
  EXPECT_EQ(FailureOf(FClient, "GET", Url("/json")).Failure(), TSynaFailure::Certificate);

  // The corrected store is written beside the old one and renamed over it, so the name never
  // points to a half-written file. The second request passes only if the store is read again
  // rather than kept from the first attempt.
  std::filesystem::copy_file(FServer.Ca().CaFile(), lStore + ".new");
  std::filesystem::rename(lStore + ".new", lStore);
  FClient.HTTPMethod("GET", Url("/json"));
  EXPECT_EQ(FClient.ResultCode(), 200);
}

// The curl stacks verify against the same stores and explain them in the same words. OpenSSL passes over
// a named file that is missing or empty and asks the system directory, which does not hold the test CA:
// the error must tell why the CA that was meant to be trusted is not.
TEST_F(HTTPSendTest, StoreIsTrustedOrTheCertificateErrorSaysWhatIsWrongWithIt)
{
  const TTempDir lTemp;
  std::size_t lTrusted = 0;
  // A case with an empty Explanation is one under which the server must be trusted. Every other
  // case must fail with that explanation in parentheses.
  for (const TCertStoreCase& lCase : CertStoreCases(lTemp, FServer.Ca())) {
    NameStore(FEnvironment, lCase);
    THTTPSend lClient; // a connection of its own, verified under this store
    if (lCase.Explanation.empty()) {
      ++lTrusted;
      EXPECT_NO_THROW(lClient.HTTPMethod("GET", Url("/json"))) << lCase.Name;
      EXPECT_EQ(lClient.ResultCode(), 200) << lCase.Name;
      continue;
    }
    const ESynapseError lError = FailureOf(lClient, "GET", Url("/json"));
    EXPECT_EQ(lError.Failure(), TSynaFailure::Certificate) << lCase.Name;
    const std::string lText = lError.what();
    EXPECT_TRUE(StartsWith(lText, "Request to " + Url("/json") + " failed: the certificate of 127.0.0.1:" +
                                      std::to_string(FServer.Port()) + " could not be verified: "))
        << lText;
    // The text ends with the case's explanation in parentheses, after the verification error
    // itself.
    EXPECT_TRUE(lText.ends_with(" (" + lCase.Explanation + ")")) << lText;
  }
  // No request reached the server under a store that does not trust it.
  EXPECT_EQ(FServer.Received().size(), lTrusted);
}

TEST_F(HTTPSendTest, CertificateForAnotherNameOrAddressIsRefused)
{
  // The certificate names only 127.0.0.1 and localhost. glibc resolves the name "127.1" to 127.0.0.1; the
  // IPv4-mapped IPv6 address reaches it too, but is another address.
  for (const auto& [lHost, lMismatch] :
       {std::pair{"127.1", "hostname mismatch"}, std::pair{"[::ffff:127.0.0.1]", "IP address mismatch"}}) {
    // Both hosts reach the server's port, but neither matches a name or address in its
    // certificate.
    const std::string lUrl = "https://" + std::string(lHost) + ":" + std::to_string(FServer.Port()) + "/json";
    const ESynapseError lError = FailureOf(FClient, "GET", lUrl);
    EXPECT_EQ(lError.Failure(), TSynaFailure::Certificate) << lHost;
    EXPECT_NE(std::string(lError.what()).find(lMismatch), std::string::npos) << lError.what();
  }
}

TEST_F(HTTPSendTest, GzipAndDeflateAnswersAreDecoded)
{
  FClient.HTTPMethod("GET", Url("/json"));
  EXPECT_EQ(FClient.ResponseHeader("Content-Encoding"), "gzip");
  EXPECT_EQ(Text(FClient.Document()), std::string(4000, ' ') + "{\"value\":true}");

  const std::string lPlain(5000, 'd');
  // A raw deflate answer replaces the server's next answer to /json. The 5000 'd' characters must
  // come back after decoding.
  FServer.AnswerRaw(
      {200, "application/octet-stream", {{"Content-Encoding", "deflate"}}, Compressed(lPlain, 15), std::nullopt});
  FClient.HTTPMethod("GET", Url("/json"));
  EXPECT_EQ(Text(FClient.Document()), lPlain);
}

TEST_F(HTTPSendTest, StalledServerEndsByTheRequestTimeout)
{
  FServer.Stall();
  // The first value is the connect timeout and the second the request timeout. With 5000 ms and
  // 300 ms, only the request timeout can end the wait on the stalled server.
  FClient.SetTimeouts({5000ms, 300ms});
  const ESynapseError lError = FailureOf(FClient, "GET", Url("/json"));
  // Released after the failure has been captured, so the stall lasts through the whole timeout.
  FServer.ReleaseStalls();
  EXPECT_EQ(lError.Failure(), TSynaFailure::Timeout);
  EXPECT_STREQ(lError.what(), ("Request to " + Url("/json") +
                               " failed: the request timeout of 300 ms ran out while waiting for the answer")
                                  .c_str());
}

TEST_F(HTTPSendTest, ClosedPortFailsAtOnceWithConnectionError)
{
  const TClosedPort lClosed;
  const std::string lUrl = lClosed.Origin() + "/bin";
  const ESynapseError lError = FailureOf(FClient, "POST", lUrl);
  EXPECT_EQ(lError.Failure(), TSynaFailure::Connect);
  // A refused connection fails at once with a Connect failure, without waiting for any timeout.
  EXPECT_EQ(lError.what(), "Request to " + lUrl + " failed: could not connect: " + ConnectionRefused());
}

TEST_F(HTTPSendTest, UnknownHostFailsWithResolveError)
{
  // The .invalid domain never resolves, so this always ends with a Resolve failure.
  const ESynapseError lError = FailureOf(FClient, "GET", "https://no-such-host.invalid/bin");
  EXPECT_EQ(lError.Failure(), TSynaFailure::Resolve);
  EXPECT_TRUE(StartsWith(lError.what(), "Request to https://no-such-host.invalid/bin failed: host name "
                                        "'no-such-host.invalid' could not be resolved"))
      << lError.what();
}

TEST(HTTPSendResolver, NameServerThatNeverAnswersEndsByTheConnectTimeout)
{
  const auto lStart = std::chrono::steady_clock::now();
  // A nullopt result means the resolver could not be stalled, and the test is skipped. The lambda
  // returns "answered" on success, so that case shows up as a mismatch.
  const std::optional<std::string> lText = RunWithStalledResolver([] {
    THTTPSend lClient;
    // The connect timeout is 300 ms and the request timeout 60000 ms. The connect timeout has to
    // cover name resolution for the test to end inside the 10 s bound.
    lClient.SetTimeouts({300ms, 60000ms});
    try {
      lClient.HTTPMethod("GET", "http://server.example/bin");
      return std::string("answered");
    } catch (const ESynapseError& E) {
      return std::string(E.what());
    }
  });
  if (!lText)
    GTEST_SKIP() << "no namespaces to stall the resolver in";
  EXPECT_EQ(*lText, "Request to http://server.example/bin failed: the connect timeout of 300 ms ran out while "
                    "resolving server.example");
  // The system's resolver alone gives up after 30 s.
  EXPECT_LT(std::chrono::steady_clock::now() - lStart, 10s);
}

TEST_F(HTTPSendTest, TruncatedBodyIsAnError)
{
  FServer.AnswerRaw({200, "application/octet-stream", {}, std::string(1000, 'x'), 10});
  const ESynapseError lError = FailureOf(FClient, "GET", Url("/json"));
  EXPECT_EQ(lError.Failure(), TSynaFailure::Transfer);
  EXPECT_STREQ(lError.what(),
               ("Request to " + Url("/json") + " failed: the answer ended before it was complete").c_str());
}

TEST_F(HTTPSendTest, BodyPastTheLimitFails)
{
  // A 100-byte limit against a 1000-byte body must fail with a Content failure, not a transfer
  // error.
  FClient.SetMaxResponseSize(100);
  FServer.AnswerRaw({200, "application/octet-stream", {}, std::string(1000, 'x'), std::nullopt});
  const ESynapseError lError = FailureOf(FClient, "GET", Url("/json"));
  EXPECT_EQ(lError.Failure(), TSynaFailure::Content);
  EXPECT_STREQ(lError.what(),
               ("Response from " + Url("/json") + " exceeds the limit of 100 bytes for its body").c_str());
}

TEST_F(HTTPSendTest, ErrorStatusIsAnAnswerNotAnError)
{
  // A 500 is stored like any answer, with its code and body, and raises nothing.
  FServer.AnswerRaw({500, "text/plain", {}, "Internal error", std::nullopt});
  FClient.HTTPMethod("GET", Url("/json"));
  EXPECT_EQ(FClient.ResultCode(), 500);
  EXPECT_EQ(Text(FClient.Document()), "Internal error");
}

TEST_F(HTTPSendTest, HeaderWithLineBreakIsRefusedBeforeSending)
{
  // A CRLF inside a header value is refused as a Setup failure, and the server records no request.
  FClient.Headers().emplace_back("X-Test", "a\r\nX-Injected: 1");
  EXPECT_EQ(FailureOf(FClient, "GET", Url("/json")).Failure(), TSynaFailure::Setup);
  EXPECT_TRUE(FServer.Received().empty());
}

// Plain HTTP against a scripted server: connection reuse and answers that cpp-httplib does not give.
class HTTPSendPlainTest : public testing::Test {
protected:
  std::string Url(const TScriptedPeer& APeer, const std::string& APath = "/bin") const
  {
    return "http://" + APeer.Address() + APath;
  }

  THTTPSend FClient;
};

// Answers every request of a connection with "ok" and keeps the connection open.
void AnswerAllKeepingAlive(TPeerConnection& AConnection)
{
  // Answers each request in turn and stops when ReadRequest returns false, when the client closes
  // or sends nothing more.
  while (AConnection.ReadRequest())
    AConnection.Write(HttpAnswer("200 OK", "ok"));
}

TEST_F(HTTPSendPlainTest, KeepAliveCarriesTheNextRequestOnTheSameConnection)
{
  TScriptedPeer lPeer(AnswerAllKeepingAlive);
  FClient.HTTPMethod("GET", Url(lPeer, "/a"));
  FClient.HTTPMethod("GET", Url(lPeer, "/b"));
  EXPECT_EQ(Text(FClient.Document()), "ok");
  // One connection served both requests, and the first request asked for keep-alive.
  EXPECT_EQ(lPeer.Connections(), 1);
  EXPECT_NE(lPeer.Requests().at(0).find("Connection: keep-alive"), std::string::npos) << lPeer.Requests().at(0);
}

TEST_F(HTTPSendPlainTest, WithoutKeepAliveEveryRequestHasItsOwnConnection)
{
  TScriptedPeer lPeer(AnswerAllKeepingAlive);
  // With keep-alive off the request says Connection: close, and the client opens a fresh
  // connection for each request.
  FClient.SetKeepAlive(false);
  FClient.HTTPMethod("GET", Url(lPeer));
  FClient.HTTPMethod("GET", Url(lPeer));
  EXPECT_EQ(lPeer.Connections(), 2);
  EXPECT_NE(lPeer.Requests().at(0).find("Connection: close"), std::string::npos) << lPeer.Requests().at(0);
}

// The second request finds the kept connection closed. The client opens exactly one new
// connection, for a total of two, and the request succeeds.
TEST_F(HTTPSendPlainTest, KeptConnectionClosedByTheServerIsReplacedOnce)
{
  // Every connection answers one request with keep-alive, then closes.
  TScriptedPeer lPeer([](TPeerConnection& AConnection) {
    if (AConnection.ReadRequest())
      AConnection.Write(HttpAnswer("200 OK", "ok"));
  });
  FClient.HTTPMethod("GET", Url(lPeer));
  FClient.HTTPMethod("GET", Url(lPeer));
  EXPECT_EQ(FClient.ResultCode(), 200);
  EXPECT_EQ(lPeer.Connections(), 2);
}

TEST_F(HTTPSendPlainTest, BytesBeyondTheAnswerNeverAnswerTheNextRequest)
{
  // A broken server sends a second answer nobody asked for, in one piece with the first.
  TScriptedPeer lPeer([](TPeerConnection& AConnection) {
    while (AConnection.ReadRequest())
      AConnection.Write(HttpAnswer("200 OK", "asked for") + HttpAnswer("200 OK", "stale"));
  });
  // After the first answer, the extra bytes left on the connection keep it from being reused. The
  // second request opens a second connection and gets the answer it asked for.
  FClient.HTTPMethod("GET", Url(lPeer));
  FClient.HTTPMethod("GET", Url(lPeer));
  EXPECT_EQ(Text(FClient.Document()), "asked for");
  EXPECT_EQ(lPeer.Connections(), 2);
}

// A fresh connection closed without an answer is not retried, unlike a kept one. One connection
// and an error are the result.
TEST_F(HTTPSendPlainTest, NewConnectionClosedWithoutAnswerIsAnError)
{
  TScriptedPeer lPeer([](TPeerConnection& AConnection) { AConnection.ReadRequest(); });
  const ESynapseError lError = FailureOf(FClient, "GET", Url(lPeer));
  EXPECT_STREQ(lError.what(),
               ("Request to " + Url(lPeer) + " failed: the server closed the connection without answering").c_str());
  EXPECT_EQ(lPeer.Connections(), 1);
}

// The 100 Continue answer is read and dropped, and the final 200 answer becomes the result.
TEST_F(HTTPSendPlainTest, InterimAnswerIsSkipped)
{
  TScriptedPeer lPeer([](TPeerConnection& AConnection) {
    if (AConnection.ReadRequest())
      AConnection.Write("HTTP/1.1 100 Continue\r\n\r\n" + HttpAnswer("200 OK", "final"));
  });
  FClient.Document() = Bytes("body");
  FClient.HTTPMethod("POST", Url(lPeer));
  EXPECT_EQ(FClient.ResultCode(), 200);
  EXPECT_EQ(Text(FClient.Document()), "final");
}

// An HTTP/1.0 answer with no Content-Length ends its body when the connection closes, and that
// body is accepted whole.
TEST_F(HTTPSendPlainTest, BodyThatEndsWithTheConnectionIsRead)
{
  TScriptedPeer lPeer([](TPeerConnection& AConnection) {
    if (AConnection.ReadRequest())
      AConnection.Write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nuntil the end");
  });
  FClient.HTTPMethod("GET", Url(lPeer));
  EXPECT_EQ(Text(FClient.Document()), "until the end");
}

// The error names the 404 status, because decoding fails whatever the status is. Trailing bytes
// after the gzip stream are a Content failure.
TEST_F(HTTPSendPlainTest, GzipBodyWithDataAfterItsStreamFailsNamingServerAndStatus)
{
  TScriptedPeer lPeer([](TPeerConnection& AConnection) {
    if (AConnection.ReadRequest())
      AConnection.Write(HttpAnswer("404 Not Found", Gzipped("{\"value\":true}") + "<html>junk</html>",
                                   "Content-Type: application/json\r\nContent-Encoding: gzip\r\n"));
  });
  const ESynapseError lError = FailureOf(FClient, "GET", Url(lPeer));
  EXPECT_EQ(lError.Failure(), TSynaFailure::Content);
  EXPECT_EQ(lError.what(), "Response from " + Url(lPeer) +
                               " with status 404 could not be decoded: the gzip body holds data after the end of its "
                               "compressed stream");
}

TEST_F(HTTPSendPlainTest, GarbageIsNotAnAnswer)
{
  // A status below 100 (found by fuzzing) would otherwise pass as an answer, status 0 as none at all.
  for (const std::string lAnswer :
       {"SSH-2.0-OpenSSH_9.2\r\n\r\n", "HTTP/1.1 000 OK\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 099 X\r\n\r\n"}) {
    TScriptedPeer lPeer([&](TPeerConnection& AConnection) {
      if (AConnection.ReadRequest())
        AConnection.Write(lAnswer);
    });
    const ESynapseError lError = FailureOf(FClient, "GET", Url(lPeer));
    EXPECT_EQ(lError.Failure(), TSynaFailure::Transfer) << lAnswer;
    EXPECT_TRUE(StartsWith(lError.what(), "Request to " + Url(lPeer) + " failed: the answer is not valid HTTP"))
        << lError.what();
  }
}

// A scripted proxy: the first request it reads is answered with AAnswer, or with the connection's close
// when AAnswer is empty.
TScriptedPeer::TScript ProxyAnswering(std::string AAnswer)
{
  // AAnswer is copied into the script, which runs after this function returns. WaitForClose keeps
  // the connection open after writing, so the client's error comes from the answer itself and not
  // from the close.
  return [AAnswer](TPeerConnection& AConnection) {
    if (!AConnection.ReadRequest() || AAnswer.empty())
      return;
    AConnection.Write(AAnswer);
    AConnection.WaitForClose();
  };
}

struct THostileProxyCase {
  const char* Name;
  std::string Answer;
  TSynaFailure Failure;
  // The text that must follow "Proxy <address> " in the error.
  const char* Detail; // after "Proxy <p> ..."
};

void PrintTo(const THostileProxyCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

// The fixture reuses HTTPSendTest's OpenSSL setup, because the target is https and so goes through
// CONNECT.
class HTTPSendHostileProxyTest : public HTTPSendTest, public testing::WithParamInterface<THostileProxyCase> {};

TEST_P(HTTPSendHostileProxyTest, FailureIsTheProxysAndNamesIt)
{
  TScriptedPeer lProxy(ProxyAnswering(GetParam().Answer));
  FClient.SetProxyHost("127.0.0.1");
  FClient.SetProxyPort(std::to_string(lProxy.Port()));
  // The 300 ms connect timeout bounds the case where the proxy closes or sends garbage, so none of
  // these cases can wait long.
  FClient.SetTimeouts({300ms, 5000ms});
  const ESynapseError lError = FailureOf(FClient, "GET", Url("/json"));
  EXPECT_EQ(lError.Failure(), GetParam().Failure);
  EXPECT_TRUE(StartsWith(lError.what(), "Proxy " + lProxy.Address() + " " + GetParam().Detail)) << lError.what();
  EXPECT_TRUE(FServer.Received().empty());
}

// Only the 403 is a ProxyRefused failure. Garbage, an immediate close, and bytes after a 200 but
// before the TLS handshake are each a Transfer failure.
INSTANTIATE_TEST_SUITE_P(
    Answers, HTTPSendHostileProxyTest,
    testing::Values(THostileProxyCase{"Forbidden", HttpAnswer("403 Forbidden", "no"), TSynaFailure::ProxyRefused,
                                      "refused CONNECT to 127.0.0.1:"},
                    THostileProxyCase{"Garbage", "garbage\r\n\r\n", TSynaFailure::Transfer,
                                      "failed for https://127.0.0.1:"},
                    THostileProxyCase{"ClosesAtOnce", "", TSynaFailure::Transfer, "failed for https://127.0.0.1:"},
                    THostileProxyCase{"DataBeforeTheHandshake", "HTTP/1.1 200 OK\r\n\r\nextra bytes",
                                      TSynaFailure::Transfer, "failed for https://127.0.0.1:"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(HTTPSendTest, ProxysReasonIsCutInTheErrorText)
{
  // Beast takes a status line up to the header limit of 64 KiB.
  TScriptedPeer lProxy(ProxyAnswering("HTTP/1.1 403 " + std::string(60000, 'r') + "\r\nContent-Length: 0\r\n\r\n"));
  FClient.SetProxyHost("127.0.0.1");
  FClient.SetProxyPort(std::to_string(lProxy.Port()));
  const ESynapseError lError = FailureOf(FClient, "GET", Url("/json"));
  EXPECT_EQ(lError.Failure(), TSynaFailure::ProxyRefused);
  EXPECT_EQ(lError.what(), "Proxy " + lProxy.Address() +
                               " refused CONNECT to 127.0.0.1:" + std::to_string(FServer.Port()) + ": status 403 " +
                               std::string(200, 'r') + " \xE2\x80\xA6 (59800 more characters)");
}

TEST_F(HTTPSendTest, SilentProxyEndsByTheConnectTimeoutNamingTheProxy)
{
  // The proxy accepts the connection but never answers. The 300 ms connect timeout has to cover
  // the wait for the CONNECT answer.
  TScriptedPeer lProxy([](TPeerConnection& AConnection) { AConnection.WaitForClose(); });
  FClient.SetProxyHost("127.0.0.1");
  FClient.SetProxyPort(std::to_string(lProxy.Port()));
  FClient.SetTimeouts({300ms, 5000ms});
  const ESynapseError lError = FailureOf(FClient, "GET", Url("/json"));
  EXPECT_EQ(lError.Failure(), TSynaFailure::Timeout);
  EXPECT_STREQ(lError.what(), ("Proxy " + lProxy.Address() + " failed for " + Url("/json") +
                               ": the connect timeout of 300 ms ran out while waiting for the answer to CONNECT")
                                  .c_str());
}

TEST_F(HTTPSendTest, UnreachableProxyIsNamedAsTheFailingHop)
{
  const TClosedPort lClosed;
  const std::string lPort = std::to_string(lClosed.Port());
  FClient.SetProxyHost("127.0.0.1");
  FClient.SetProxyPort(lPort);
  const ESynapseError lError = FailureOf(FClient, "GET", Url("/json"));
  // The proxy's refused port is a Connect failure, and the error names the proxy rather than the
  // target.
  EXPECT_EQ(lError.Failure(), TSynaFailure::Connect);
  EXPECT_EQ(lError.what(),
            "Proxy 127.0.0.1:" + lPort + " failed for " + Url("/json") + ": could not connect: " + ConnectionRefused());
}

TEST_F(HTTPSendTest, ProxyHostWithoutPortFailsWithoutContactingAnyone)
{
  FClient.SetProxyHost("127.0.0.1");
  // An empty port fails as Setup before any connection, and the message names only the proxy host.
  FClient.SetProxyPort("");
  const ESynapseError lError = FailureOf(FClient, "GET", Url("/json"));
  EXPECT_EQ(lError.Failure(), TSynaFailure::Setup);
  EXPECT_STREQ(lError.what(), "Proxy 127.0.0.1 has no port");
  EXPECT_TRUE(FServer.Received().empty());
}

class HTTPSendTinyProxyTest : public HTTPSendTest {
protected:
  void UseProxy(const std::string& AUser, const std::string& APassword)
  {
    FClient.SetProxyHost("127.0.0.1");
    FClient.SetProxyPort(std::to_string(FProxy.Port()));
    FClient.SetProxyUser(AUser);
    FClient.SetProxyPass(APassword);
  }
  std::string Target() const { return "127.0.0.1:" + std::to_string(FServer.Port()); }

  // Declared after HTTPSendTest's members, so the proxy is built after the server and client and
  // destroyed before them.
  TTinyProxy FProxy;
};

TEST_F(HTTPSendTinyProxyTest, CredentialsOpenTheTunnel)
{
  UseProxy(FProxy.User(), FProxy.Password());
  FClient.Document() = Bytes("through the tunnel");
  // The POST body travels through the tunnel, and /echo sends it back unchanged.
  FClient.HTTPMethod("POST", Url("/echo"));
  EXPECT_EQ(FClient.ResultCode(), 200);
  EXPECT_EQ(Text(FClient.Document()), "through the tunnel");
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
  // The credentials are the proxy's: the server never sees them.
  EXPECT_FALSE(FServer.Received().at(0).HasHeader("Proxy-Authorization"));
}

struct TRefusedCase {
  const char* User;
  const char* Password;
  int Status;
};

// Prints only the status, so a case's password never appears in test output.
void PrintTo(const TRefusedCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Status;
}

class HTTPSendRefusedTest : public HTTPSendTinyProxyTest, public testing::WithParamInterface<TRefusedCase> {};

TEST_P(HTTPSendRefusedTest, RefusalNamesProxyAndStatusButNoPassword)
{
  UseProxy(GetParam().User, GetParam().Password);
  const ESynapseError lError = FailureOf(FClient, "GET", Url("/json"));
  EXPECT_EQ(lError.Failure(), TSynaFailure::ProxyRefused);
  // ProxyStatus holds the proxy's numeric status, separate from the text.
  EXPECT_EQ(lError.ProxyStatus(), GetParam().Status);
  const std::string lText = lError.what();
  EXPECT_TRUE(StartsWith(lText, "Proxy " + FProxy.Address() + " refused CONNECT to " + Target() + ": status " +
                                    std::to_string(GetParam().Status)))
      << lText;
  // Skipped for an empty password, because find("") would return 0 and fail the check.
  if (*GetParam().Password) {
    EXPECT_EQ(lText.find(GetParam().Password), std::string::npos);
  }
  EXPECT_TRUE(FServer.Received().empty());
}

// tinyproxy answers 407 without credentials and 401 for wrong ones; both are the proxy's refusal.
INSTANTIATE_TEST_SUITE_P(Credentials, HTTPSendRefusedTest,
                         testing::Values(TRefusedCase{"", "", 407}, TRefusedCase{"", "Tiny-Proxy-Pass", 407},
                                         TRefusedCase{"velmora", "Wrong-Pass-77", 401}));

TEST_F(HTTPSendTinyProxyTest, PlainHttpGoesToTheProxyWithCredentials)
{
  TScriptedPeer lServer(AnswerAllKeepingAlive);
  UseProxy(FProxy.User(), FProxy.Password());
  FClient.HTTPMethod("GET", "http://" + lServer.Address() + "/plain");
  EXPECT_EQ(Text(FClient.Document()), "ok");
  // For plain http the proxy receives the full URL in the request line, as its log shows.
  EXPECT_NE(FProxy.Log().find("GET http://" + lServer.Address() + "/plain"), std::string::npos) << FProxy.Log();
}

// In plain HTTP only a 407 tells the proxy's refusal from the server's answer (tinyproxy's 401 for wrong
// credentials looks like any server's).
TEST_F(HTTPSendTinyProxyTest, PlainHttpRefusedByTheProxyNamesIt)
{
  TScriptedPeer lServer(AnswerAllKeepingAlive);
  UseProxy("", "");
  const std::string lUrl = "http://" + lServer.Address() + "/plain";
  const ESynapseError lError = FailureOf(FClient, "GET", lUrl);
  EXPECT_EQ(lError.Failure(), TSynaFailure::ProxyRefused);
  // Only the 407 marks this answer as the proxy's refusal, and it is reported as ProxyRefused.
  EXPECT_TRUE(
      StartsWith(lError.what(), "Proxy " + FProxy.Address() + " refused the request to " + lUrl + ": status 407"))
      << lError.what();
  // No connection reached the scripted server, so the proxy refused before forwarding.
  EXPECT_EQ(lServer.Connections(), 0);
}

} // namespace
