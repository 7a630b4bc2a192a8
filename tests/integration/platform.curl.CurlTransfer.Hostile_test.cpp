#include "platform/curl/CurlError.h"
#include "platform/curl/CurlTransfer.h"
#include "platform/rtl/ProxyCredentials.h"
#include "tests/support/Compressed.h"
#include "tests/support/EchoingProxy.h"
#include "tests/support/HostileAnswers.h"
#include "tests/support/MemoryBoundedChild.h"
#include "tests/support/ScriptedPeer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// Runs ATransfer and returns its error text; fails the test when it succeeds.
std::string FailureText(TCurlTransfer& ATransfer)
{
  try {
    ATransfer.Perform();
  } catch (const ECurlError& E) {
    return E.what();
  }
  ADD_FAILURE() << "the request succeeded";
  return {};
}

// What the error says after "exceeds the limit of " when a server sends AAnswer.
std::string LimitOf(THostileAnswer AAnswer)
{
  switch (AAnswer) {
  case THostileAnswer::EndlessHeaderLine: return "100 KiB for one header line";
  case THostileAnswer::EndlessHeaders:
  case THostileAnswer::EndlessInterim:
  case THostileAnswer::EndlessTrailers: return "256 KiB for its header section";
  case THostileAnswer::EndlessChunkSize:
  case THostileAnswer::EndlessChunkExtension: return "4 KiB for one chunk-size line";
  case THostileAnswer::EndlessBody:
  case THostileAnswer::HugeGzipBody: break;
  }
  return "67108864 bytes (64 MiB) for its body";
}

// The text that ends with "<AExceeds><limit of AAnswer>". libcurl bounds the digits of a chunk size
// itself: a line of zeros may reach that bound before ours.
testing::Matcher<const std::string&> EndsWithLimit(const std::string& AExceeds, THostileAnswer AAnswer)
{
  if (AAnswer != THostileAnswer::EndlessChunkSize)
    return testing::EndsWith(AExceeds + LimitOf(AAnswer));
  return testing::AnyOf(testing::EndsWith(AExceeds + LimitOf(AAnswer)),
                        testing::EndsWith(AExceeds + "16 hexadecimal digits for one chunk size"));
}

// The text of a GET of AUrl that ends in a failure, with a request timeout short enough for a test.
std::string FailureOfGet(const std::string& AUrl, const std::string& AProxy = "")
{
  TCurlTransfer lTransfer("GET", AUrl);
  if (!AProxy.empty())
    lTransfer.SetProxy({"http://" + AProxy, "", "", ""});
  lTransfer.SetTimeouts({5s, 5s});
  return FailureText(lTransfer);
}

class CurlTransferHostileServer : public testing::TestWithParam<THostileCase> {};

TEST_P(CurlTransferHostileServer, EndsWithTheLimitAndTheServerNamed)
{
  TScriptedPeer lServer(HostileScript(GetParam().Answer));
  const std::string lUrl = "http://" + lServer.Address() + "/hostile";
  const std::string lStatus = GetParam().Answer == THostileAnswer::EndlessInterim ? "100" : "200";
  const std::string lExceeds = "Response from " + lUrl + " (status " + lStatus + ") exceeds the limit of ";
  const std::string lText = FailureOfGet(lUrl);
  EXPECT_THAT(lText, EndsWithLimit(lExceeds, GetParam().Answer));
  EXPECT_EQ(lText.rfind(lExceeds, 0), 0u) << lText;
}

INSTANTIATE_TEST_SUITE_P(Answers, CurlTransferHostileServer, testing::ValuesIn(HostileCases()), HostileCaseName);

// The same reads in a child process that cannot grow by more than 512 MiB: each ends with its error (exit
// code 1), not out of memory (2) nor killed.
class CurlTransferHostileMemory : public testing::TestWithParam<THostileCase> {};

TEST_P(CurlTransferHostileMemory, StaysBounded)
{
  if (!CanLimitAddressSpace())
    GTEST_SKIP() << "no address-space limit under the sanitizers";
  TScriptedPeer lServer(HostileScript(GetParam().Answer));
  const std::string lUrl = "http://" + lServer.Address() + "/hostile";
  const TChildOutcome lOutcome = RunWithMemoryLimit(
      [&lUrl]() -> std::string {
        TCurlTransfer lTransfer("GET", lUrl);
        lTransfer.SetTimeouts({5s, 5s});
        lTransfer.Perform();
        return "answered";
      },
      cHostileMemoryLimit);
  ASSERT_TRUE(lOutcome.Ended && lOutcome.Signal == 0 && lOutcome.ExitCode == 1) << lOutcome.Describe();
  EXPECT_THAT(lOutcome.Message, EndsWithLimit(" exceeds the limit of ", GetParam().Answer));
}

INSTANTIATE_TEST_SUITE_P(Answers, CurlTransferHostileMemory, testing::ValuesIn(HostileCases()), HostileCaseName);

class CurlTransferHostileConnect : public testing::TestWithParam<THostileCase> {};

TEST_P(CurlTransferHostileConnect, EndsWithTheProxyNamed)
{
  TScriptedPeer lProxy(HostileScript(GetParam().Answer));
  const std::string lUrl = "https://127.0.0.1:9/hostile";
  const std::string lText = FailureOfGet(lUrl, lProxy.Address());
  const std::string lFailed = "Proxy " + lProxy.Address() + " failed for " + lUrl + ": its answer to CONNECT ";
  switch (GetParam().Answer) {
  case THostileAnswer::EndlessHeaderLine:
    // libcurl's own limit for a line of an answer to CONNECT.
    EXPECT_EQ(lText, lFailed + "exceeds the limit of 16 KiB for one header line");
    break;
  case THostileAnswer::EndlessHeaders:
    EXPECT_EQ(lText, lFailed + "exceeds the limit of 256 KiB for its header section");
    break;
  case THostileAnswer::EndlessInterim:
    // libcurl takes the first interim answer as the answer to CONNECT.
    EXPECT_EQ(lText, "Proxy " + lProxy.Address() + " refused CONNECT to 127.0.0.1:9: status 100 Continue");
    break;
  default:
    // The proxy opened the tunnel with its 200; what follows it is no server's TLS.
    EXPECT_EQ(lText.rfind("Request to " + lUrl + " through proxy " + lProxy.Address() +
                              " failed: SSL connect error (curl error 35)",
                          0),
              0u)
        << lText;
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, CurlTransferHostileConnect, testing::ValuesIn(HeaderSectionCases()), HostileCaseName);

TEST(CurlTransferHostile, GzipBodyWithASecondMemberSaysSo)
{
  TScriptedPeer lServer(
      Answering(HttpAnswer("200 OK", Gzipped("hello") + Gzipped("world"), "Content-Encoding: gzip\r\n")));
  const std::string lUrl = "http://" + lServer.Address() + "/gzip";
  EXPECT_EQ(FailureOfGet(lUrl), "Response from " + lUrl +
                                    " (status 200) cannot be decoded: the gzip body holds data after the end of its "
                                    "compressed stream");
}

// "<size>;<extension>" chunks that spell ABody, the last chunk, and ATrailers.
std::string Chunked(const std::string& ABody, std::size_t AChunk, const std::string& AExtension,
                    const std::string& ATrailers = "")
{
  std::string lText;
  for (std::size_t lPos = 0; lPos < ABody.size(); lPos += AChunk) {
    const std::string lPart = ABody.substr(lPos, AChunk);
    char lSize[32];
    std::snprintf(lSize, sizeof lSize, "%zx", lPart.size());
    lText += lSize + AExtension + "\r\n" + lPart + "\r\n";
  }
  return lText + "0" + AExtension + "\r\n" + ATrailers + "\r\n";
}

// ACount trailer lines of ALength bytes each, line breaks included.
std::string Trailers(int ACount, std::size_t ALength)
{
  std::string lText;
  for (int lLine = 0; lLine < ACount; ++lLine)
    lText += "X-Trailer-" + std::to_string(lLine + 100) + ": " + std::string(ALength - 17, 't') + "\r\n";
  return lText;
}

struct TChunkedCase {
  const char* Name;
  std::string Body; // on the wire, chunked
  const char* Encoding;
};

void PrintTo(const TChunkedCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class CurlTransferChunked : public testing::TestWithParam<TChunkedCase> {};

// Chunk lines and trailers within their limits: the bounds catch no honest answer.
TEST_P(CurlTransferChunked, WithinTheLimitsArrives)
{
  TScriptedPeer lServer(Answering("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n" +
                                  std::string(GetParam().Encoding) + "\r\n" + GetParam().Body));
  TCurlTransfer lTransfer("GET", "http://" + lServer.Address() + "/chunked");
  lTransfer.SetTimeouts({5s, 5s});
  const TCurlResponse lResponse = lTransfer.Perform();
  EXPECT_EQ(std::string(lResponse.Body.begin(), lResponse.Body.end()), std::string(300000, 'x'));
}

const std::string cPlain(300000, 'x');

INSTANTIATE_TEST_SUITE_P(Bodies, CurlTransferChunked,
                         testing::Values(TChunkedCase{"TinyChunks", Chunked(cPlain, 1, ""), ""},
                                         TChunkedCase{"LongExtensions",
                                                      Chunked(cPlain, 30000, ";" + std::string(4000, 'e')), ""},
                                         TChunkedCase{"Trailers", Chunked(cPlain, 7000, "", Trailers(40, 4000)), ""},
                                         TChunkedCase{"GzipInTinyChunks", Chunked(Gzipped(cPlain), 3, ";e=1"),
                                                      "Content-Encoding: gzip\r\n"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

struct TEchoCase {
  const char* Name;
  const char* Scheme;    // https goes through a tunnel
  bool CredentialsInUrl; // as a proxy variable holds them
  const char* Refused;   // after "Proxy <p> refused "
};

void PrintTo(const TEchoCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class CurlTransferEchoingProxy : public testing::TestWithParam<TEchoCase> {};

// The proxy quotes the request's Proxy-Authorization in its 407's reason: the refusal names the proxy
// and the 407, never the password or its token.
TEST_P(CurlTransferEchoingProxy, RefusalShowsNoCredentials)
{
  const std::string lUser = "velmora";
  const std::string lPassword = "Echo-Pass-31";
  TScriptedPeer lProxy(EchoingProxyScript());
  TCurlTransfer lTransfer("GET", std::string(GetParam().Scheme) + "://127.0.0.1:9/echo");
  if (GetParam().CredentialsInUrl)
    lTransfer.SetProxy({"http://" + lUser + ":" + lPassword + "@" + lProxy.Address(), "", "", ""});
  else
    lTransfer.SetProxy({"http://" + lProxy.Address(), "", lUser, lPassword});
  const std::string lText = FailureText(lTransfer);
  EXPECT_EQ(lText.rfind("Proxy " + lProxy.Address() + " refused " + GetParam().Refused +
                            " 127.0.0.1:9: status 407 "
                            "You sent: ",
                        0),
            0u)
      << lText;
  EXPECT_NE(lText.find("Proxy-Authorization: Basic ***"), std::string::npos) << lText;
  EXPECT_EQ(lText.find(lPassword), std::string::npos) << lText;
  EXPECT_EQ(lText.find(BasicCredentials(lUser, lPassword).substr(6)), std::string::npos) << lText;
}

INSTANTIATE_TEST_SUITE_P(Hops, CurlTransferEchoingProxy,
                         testing::Values(TEchoCase{"Tunnel", "https", false, "CONNECT to"},
                                         TEchoCase{"Forwarded", "http", false, "the request to"},
                                         TEchoCase{"TunnelCredentialsInUrl", "https", true, "CONNECT to"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// A proxy may answer a forwarded request in the server's place with any reason it likes.
TEST(CurlTransferHostile, StatusReasonShowsNoProxyCredentials)
{
  const std::string lToken = BasicCredentials("velmora", "Echo-Pass-31");
  TScriptedPeer lProxy(Answering("HTTP/1.1 200 " + lToken + " Echo-Pass-31\r\nContent-Length: 0\r\n\r\n"));
  TCurlTransfer lTransfer("GET", "http://127.0.0.1:9/echo");
  lTransfer.SetProxy({"http://" + lProxy.Address(), "", "velmora", "Echo-Pass-31"});
  lTransfer.SetProxy({"http://" + lProxy.Address(), "", "velmora", "Echo-Pass-31", CURLAUTH_BASIC});
  EXPECT_EQ(lTransfer.Perform().StatusReason, "Basic *** ***");
}

} // namespace
