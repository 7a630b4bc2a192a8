/*
 * Feeds THTTPSend answers that grow without end, answers near its limits, answers just past them,
 * and proxies that echo credentials, and checks the exact error text each time. Hostile cases are
 * parameterized once against a scripted server and once against a scripted proxy reached through
 * CONNECT, and each runs a second time in a child with a capped address space to show that memory
 * stays bounded. The proxy fixtures install OpenSSL as the process-wide TLS layer in SetUp and put
 * TSSLNone back in TearDown. Every request shares cTimeouts, and ErrorOf treats a timeout as a
 * failure, so each limit has to fire before the request timeout does.
 */
#include "platform/synapse/ESynapseError.h"
#include "platform/synapse/HTTPSend.h"
#include "platform/synapse/SSLOpenSSL.h"

#include "platform/rtl/ProxyCredentials.h"
#include "tests/support/EchoingProxy.h"
#include "tests/support/HostileAnswers.h"
#include "tests/support/MemoryBoundedChild.h"
#include "tests/support/ScriptedPeer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A case that the limits miss ends by this request timeout, with the timeout's error.
const THTTPTimeouts cTimeouts{2000ms, 5000ms};

// The request's error text; "answered" when it raised none.
std::string ErrorOf(THTTPSend& AClient, const std::string& AUrl)
{
  // Runs one POST. Any ESynapseError is caught and its text returned, and the expectation inside
  // the catch marks the test failed if that error was a timeout.
  try {
    AClient.HTTPMethod("POST", AUrl);
  } catch (const ESynapseError& E) {
    EXPECT_NE(E.Failure(), TSynaFailure::Timeout) << E.what();
    return E.what();
  }
  return "answered";
}

std::string ServerError(THostileAnswer AAnswer)
{
  // The limits are 262144 bytes (256 KiB) for the header section, 4096 bytes for a chunk-size line
  // and 67108864 bytes (64 MiB) for the body, whether raw or decoded.
  switch (AAnswer) {
  case THostileAnswer::EndlessHeaderLine:
  case THostileAnswer::EndlessHeaders:
  case THostileAnswer::EndlessInterim:
  // Interim answers and trailers count toward the header section, just as a long header line or an
  // endless run of headers does.
  case THostileAnswer::EndlessTrailers: return "exceeds the limit of 262144 bytes for its header section";
  case THostileAnswer::EndlessChunkSize:
  case THostileAnswer::EndlessChunkExtension: return "exceeds the limit of 4096 bytes for a chunk-size line";
  case THostileAnswer::EndlessBody: return "exceeds the limit of 67108864 bytes for its body";
  case THostileAnswer::HugeGzipBody:
    return "with status 200 could not be decoded: the decoded body exceeds the limit of 67108864 bytes";
  }
  return {};
}

// A 2xx answer to CONNECT opens the tunnel at the end of its header, whatever its header says of a
// body: the trailers' chunked body is data where the TLS handshake belongs.
std::string ProxyError(THostileAnswer AAnswer)
{
  // Past the tunnel's opening, the peer's chunked body for the trailer case is taken as stray
  // tunnel data and not as trailers.
  if (AAnswer == THostileAnswer::EndlessTrailers)
    return "it sent data into the tunnel before the TLS handshake";
  return "its answer to CONNECT exceeds the limit of 262144 bytes for its header section";
}

// The same reads in a child whose address space is 512 MiB: a reader that grew with the peer's bytes
// would end with "out of memory" (exit code 2) or be killed.
void ExpectBoundedInChild(const std::function<std::string()>& ARequest, const std::string& AError)
{
  // This skips the test when the address space cannot be capped.
  if (!CanLimitAddressSpace())
    GTEST_SKIP() << "the sanitizers reserve the address space the limit would bound";
  // The lambda turns the request's error text into a thrown runtime_error. The checks below expect
  // the child to end with exit code 1, with no signal, and to carry that exact message.
  const TChildOutcome lOutcome = RunWithMemoryLimit([&]() -> std::string {
    const std::string lText = ARequest();
    throw std::runtime_error(lText);
  });
  EXPECT_TRUE(lOutcome.Ended && lOutcome.Signal == 0 && lOutcome.ExitCode == 1) << lOutcome.Describe();
  EXPECT_EQ(lOutcome.Message, AError);
}

class HTTPSendHostileServer : public testing::TestWithParam<THostileCase> {
protected:
  std::string Request()
  {
    THTTPSend lClient;
    lClient.SetTimeouts(cTimeouts);
    return ErrorOf(lClient, FUrl);
  }
  std::string Expected() const { return "Response from " + FUrl + " " + ServerError(GetParam().Answer); }

  // FServer is declared before FUrl, and members are built in declaration order, so FUrl can
  // already read the server's address.
  TScriptedPeer FServer{HostileScript(GetParam().Answer)};
  const std::string FUrl = "http://" + FServer.Address() + "/bin";
};

TEST_P(HTTPSendHostileServer, EndsWithTheErrorOfTheLimitNamingTheServer)
{
  // The error must name the server and the limit, and it must not be a timeout.
  EXPECT_EQ(Request(), Expected());
}

TEST_P(HTTPSendHostileServer, HoldsBoundedMemory)
{
  ExpectBoundedInChild([this] { return Request(); }, Expected());
}

// One instance runs per hostile case, named by HostileCaseName.
INSTANTIATE_TEST_SUITE_P(Answers, HTTPSendHostileServer, testing::ValuesIn(HostileCases()), HostileCaseName);

// The same answers from a proxy to CONNECT: the tunnel's reader has the header section's limit too.
class HTTPSendHostileProxy : public testing::TestWithParam<THostileCase> {
protected:
  void SetUp() override
  {
    // The target URL is https, so the client needs the OpenSSL layer to tunnel through CONNECT. An
    // ASSERT in SetUp stops the test when TLS cannot be initialised.
    ASSERT_TRUE(InitSSLInterface());
    SetSSLImplementation(std::make_shared<TSSLOpenSSL>());
  }
  // TSSLNone is installed again so that the OpenSSL layer does not carry over into tests that
  // expect none.
  void TearDown() override { SetSSLImplementation(std::make_shared<TSSLNone>()); }

  std::string Request()
  {
    THTTPSend lClient;
    lClient.SetTimeouts(cTimeouts);
    // The proxy is given as a host and a separate port string.
    lClient.SetProxyHost("127.0.0.1");
    lClient.SetProxyPort(std::to_string(FProxy.Port()));
    return ErrorOf(lClient, FUrl);
  }
  std::string Expected() const
  {
    // The error names the proxy first and the target URL second, since the failure belongs to the
    // proxy hop.
    return "Proxy " + FProxy.Address() + " failed for " + FUrl + ": " + ProxyError(GetParam().Answer);
  }

  // Never reached: the proxy answers instead.
  const std::string FUrl = "https://127.0.0.1:9/bin";
  TScriptedPeer FProxy{HostileScript(GetParam().Answer)};
};

TEST_P(HTTPSendHostileProxy, EndsWithTheErrorOfTheLimitNamingTheProxy)
{
  EXPECT_EQ(Request(), Expected());
}

TEST_P(HTTPSendHostileProxy, HoldsBoundedMemory)
{
  ExpectBoundedInChild([this] { return Request(); }, Expected());
}

// Only the cases from HeaderSectionCases run here, because the proxy's reader is bounded by the
// header-section limit.
INSTANTIATE_TEST_SUITE_P(Answers, HTTPSendHostileProxy, testing::ValuesIn(HeaderSectionCases()), HostileCaseName);

// Answers near the limits that a server may well send are read whole.
struct TLargeAnswerCase {
  const char* Name;
  std::string Answer;
  std::string Body;
};

// GoogleTest calls this to print a parameter. It prints only the name, so answers of hundreds of
// KiB are never written to the output.
void PrintTo(const TLargeAnswerCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

// Gives a 200 header with chunked transfer coding and no Content-Length, followed directly by
// AChunks. The caller adds the last chunk and any trailers.
std::string Chunked(const std::string& AChunks)
{
  return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + AChunks;
}

// Formats the size as lowercase hex with no padding. For example "data" becomes "4\r\ndata\r\n"
// and a 100000-byte chunk starts with "186a0". An extension goes straight after the size.
std::string Chunk(const std::string& AData, const std::string& AExtension = "")
{
  char lSize[32];
  // 32 bytes hold the hex form of any size_t, with room to spare.
  std::snprintf(lSize, sizeof lSize, "%zx", AData.size());
  return lSize + AExtension + "\r\n" + AData + "\r\n";
}

// ACount header lines of 1 KiB each.
std::string Lines(const std::string& AName, int ACount)
{
  std::string lLines;
  for (int i = 0; i < ACount; ++i)
    lLines += AName + ": " + std::string(1024 - AName.size() - 4, 'v') + "\r\n";
  return lLines;
}

std::string Interim(int ACount)
{
  std::string lInterim;
  for (int i = 0; i < ACount; ++i)
    lInterim += "HTTP/1.1 100 Continue\r\n\r\n";
  return lInterim;
}

// 100000 bytes is far above the 4096-byte line limit. Chunk data must not be bound by the limits
// that apply to lines.
const std::string cBigChunk(100000, 'c');

class HTTPSendLargeAnswer : public testing::TestWithParam<TLargeAnswerCase> {};

TEST_P(HTTPSendLargeAnswer, IsReadWhole)
{
  TScriptedPeer lServer(Answering(GetParam().Answer));
  THTTPSend lClient;
  lClient.SetTimeouts(cTimeouts);
  // A limit hit here would throw out of the test as an unexpected exception.
  lClient.HTTPMethod("GET", "http://" + lServer.Address() + "/bin");
  EXPECT_EQ(lClient.ResultCode(), 200);
  EXPECT_EQ(std::string(lClient.Document().begin(), lClient.Document().end()), GetParam().Body);
}

// The case named after 250 KiB has 250 × 1024 = 256000 bytes of lines, which stays under 262144
// with the status line and Content-Length. Likewise, the 25000 bytes of interim answers and the
// 100 KiB of trailers stay under it.
INSTANTIATE_TEST_SUITE_P(
    Answers, HTTPSendLargeAnswer,
    testing::Values(
        TLargeAnswerCase{"HeadersOf250KiB", "HTTP/1.1 200 OK\r\n" + Lines("X-Big", 250) + "Content-Length: 2\r\n\r\nok",
                         "ok"},
        TLargeAnswerCase{"InterimAnswersBeforeTheFinalOne", Interim(1000) + HttpAnswer("200 OK", "final"), "final"},
        TLargeAnswerCase{"ChunkLineOf4KiB", Chunked(Chunk("data", ";" + std::string(4095, 'e')) + "0\r\n\r\n"), "data"},
        TLargeAnswerCase{"ChunksLargerThanALine",
                         Chunked(Chunk(cBigChunk) + Chunk(cBigChunk) + Chunk("end") + "0\r\n\r\n"),
                         cBigChunk + cBigChunk + "end"},
        TLargeAnswerCase{"TrailersOf100KiB", Chunked(Chunk("data") + "0\r\n" + Lines("X-Trailer", 100) + "\r\n"),
                         "data"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Answers past a limit that no hostile case reaches by growing without end.
struct TOverLimitCase {
  const char* Name;
  std::string Answer;
  // The text that must follow "Response from <url> " in the error.
  const char* Error; // after "Response from <url> "
};

void PrintTo(const TOverLimitCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class HTTPSendOverLimit : public testing::TestWithParam<TOverLimitCase> {};

TEST_P(HTTPSendOverLimit, EndsWithTheErrorOfTheLimit)
{
  TScriptedPeer lServer(Answering(GetParam().Answer));
  THTTPSend lClient;
  lClient.SetTimeouts(cTimeouts);
  const std::string lUrl = "http://" + lServer.Address() + "/bin";
  EXPECT_EQ(ErrorOf(lClient, lUrl), "Response from " + lUrl + " " + GetParam().Error);
}

// The header cases add up as follows: 257 × 1024 = 263168, the 100000 bytes of interim answers
// plus 200 × 1024 = 304800, and 260 × 1024 = 266240, each above 262144. The field cases exceed
// 65533 with 100 KiB, and the folded field exceeds 4096 with 8200 bytes.
INSTANTIATE_TEST_SUITE_P(
    Answers, HTTPSendOverLimit,
    testing::Values(
        TOverLimitCase{"ChunkLineOf5000Bytes", Chunked(Chunk("data", ";" + std::string(5000, 'e')) + "0\r\n\r\n"),
                       "exceeds the limit of 4096 bytes for a chunk-size line"},
        TOverLimitCase{"HeadersOf257KiB", "HTTP/1.1 200 OK\r\n" + Lines("X-Big", 257) + "Content-Length: 0\r\n\r\n",
                       "exceeds the limit of 262144 bytes for its header section"},
        // Each answer alone is small: the total counts them all.
        TOverLimitCase{"HeadersAfterInterimAnswers",
                       Interim(4000) + "HTTP/1.1 200 OK\r\n" + Lines("X-Big", 200) + "Content-Length: 0\r\n\r\n",
                       "exceeds the limit of 262144 bytes for its header section"},
        TOverLimitCase{"HeadersAndTrailers",
                       "HTTP/1.1 200 OK\r\n" + Lines("X-Big", 200) + "Transfer-Encoding: chunked\r\n\r\n" +
                           Chunk("data") + "0\r\n" + Lines("X-Trailer", 60) + "\r\n",
                       "exceeds the limit of 262144 bytes for its header section"},
        TOverLimitCase{"HeaderFieldOf100KiB",
                       "HTTP/1.1 200 OK\r\nX-Big: " + std::string(100 * 1024, 'h') + "\r\nContent-Length: 0\r\n\r\n",
                       "exceeds the limit of 65533 bytes for a header field"},
        TOverLimitCase{"TrailerFieldOf100KiB",
                       Chunked(Chunk("data") + "0\r\nX-Trailer: " + std::string(100 * 1024, 't') + "\r\n\r\n"),
                       "exceeds the limit of 65533 bytes for a header field"},
        TOverLimitCase{"FoldedFieldOf8KiB",
                       "HTTP/1.1 200 OK\r\nX-Folded: a\r\n" + std::string(8, ' ') + std::string(8192, 'f') +
                           "\r\nContent-Length: 0\r\n\r\n",
                       "exceeds the limit of 4096 bytes for a folded header field"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// The echoing proxy hands the Proxy-Authorization it receives back in its 407's reason.
struct TEchoCase {
  // This name is used both for printing and as the test's suffix.
  const char* Name;
  const char* Url;
  // The phrase the error must name after "Proxy <address> refused".
  const char* Refused; // what the proxy refused
};

void PrintTo(const TEchoCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class HTTPSendEchoingProxy : public testing::TestWithParam<TEchoCase> {
protected:
  void SetUp() override
  {
    // Both cases go through a proxy. The https one needs the OpenSSL layer for its CONNECT tunnel.
    ASSERT_TRUE(InitSSLInterface());
    SetSSLImplementation(std::make_shared<TSSLOpenSSL>());
  }
  void TearDown() override { SetSSLImplementation(std::make_shared<TSSLNone>()); }
};

TEST_P(HTTPSendEchoingProxy, ErrorNamesProxyAndStatusButNeitherPasswordNorToken)
{
  TScriptedPeer lProxy(EchoingProxyScript());
  THTTPSend lClient;
  lClient.SetTimeouts(cTimeouts);
  lClient.SetProxyHost("127.0.0.1");
  lClient.SetProxyPort(std::to_string(lProxy.Port()));
  lClient.SetProxyUser("velmora");
  lClient.SetProxyPass("Geheim-2024");
  const std::string lText = ErrorOf(lClient, GetParam().Url);

  // The encoded credential, taken from its seventh character on, is what the echoing proxy sends
  // back in its reason phrase.
  const std::string lToken = BasicCredentials("velmora", "Geheim-2024").substr(6);
  EXPECT_TRUE(lText.starts_with("Proxy " + lProxy.Address() + " refused " + GetParam().Refused + ": status 407 "))
      << lText;
  EXPECT_EQ(lText.find("Geheim-2024"), std::string::npos) << lText;
  EXPECT_EQ(lText.find(lToken), std::string::npos) << lText;
  // The stored reason phrase must be free of the token too, not just the exception text.
  EXPECT_EQ(lClient.ResultString().find(lToken), std::string::npos) << lClient.ResultString();
  // The proxy did echo them: the test would prove nothing otherwise.
  ASSERT_FALSE(lProxy.Requests().empty());
  // The check at the end proves that the proxy's last request did carry the token, so its absence
  // above shows redaction and not a missing header.
  EXPECT_NE(lProxy.Requests().back().find(lToken), std::string::npos);
}

// The https case fails at CONNECT to the target's host and port. The plain http case sends the
// request itself to the proxy, and the error names the full URL.
INSTANTIATE_TEST_SUITE_P(Requests, HTTPSendEchoingProxy,
                         testing::Values(TEchoCase{"Connect", "https://127.0.0.1:9/bin", "CONNECT to 127.0.0.1:9"},
                                         TEchoCase{"PlainHttp", "http://127.0.0.1:9/bin",
                                                   "the request to http://127.0.0.1:9/bin"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// The error for a coding that is not known shows the header as the peer sent it, where a proxy may have
// put the credentials: with blanks and capitals, as the user typed them.
TEST(HTTPSendContentEncoding, UnknownCodingIsShownOnOneLineCutAndWithoutTheProxyCredentials)
{
  // In the first case the password, with its blank, is masked as *** inside the coding. In the
  // second the Basic token is masked. In the third, 5000 characters are cut to the first 200,
  // followed by the count of the other 5000 − 200 = 4800.
  const std::string lToken = BasicCredentials("velmora", "Geheim 2024").substr(6);
  const struct {
    std::string Encoding;
    std::string Shown;
  } lCases[] = {
      {"x-Geheim 2024", "x-***"},
      {"gzip, Basic " + lToken, "gzip, Basic ***"},
      {std::string(5000, 'z'), std::string(200, 'z') + " \xE2\x80\xA6 (4800 more characters)"},
  };
  for (const auto& lCase : lCases) {
    // The peer acts as the proxy and answers the plain http request itself, with a
    // Content-Encoding header built from the case.
    TScriptedPeer lProxy([&lCase](TPeerConnection& AConnection) {
      if (AConnection.ReadRequest())
        AConnection.Write(HttpAnswer("200 OK", "body", "Content-Encoding: " + lCase.Encoding + "\r\n"));
      AConnection.WaitForClose();
    });
    THTTPSend lClient;
    lClient.SetTimeouts(cTimeouts);
    lClient.SetProxyHost("127.0.0.1");
    lClient.SetProxyPort(std::to_string(lProxy.Port()));
    lClient.SetProxyUser("velmora");
    lClient.SetProxyPass("Geheim 2024");
    // The error names the target URL, the proxy that answered, and the status, with the coding
    // shown as masked or cut.
    EXPECT_EQ(ErrorOf(lClient, "http://127.0.0.1:9/bin"),
              "Response from http://127.0.0.1:9/bin through proxy " + lProxy.Address() +
                  " with status 200 could not be decoded: the content encoding '" + lCase.Shown + "' is not supported");
  }
}

} // namespace
