/*
 * Tests ProxyRefusedTunnel and DescribeCurlFailure on TCurlFailure records. Failure builds a
 * record with a fixed URL and target, and it sets Tunnel whenever a proxy is named. Parameterised
 * suites cover the statuses of an answer to CONNECT, which hop is blamed for a failure, and the
 * limit messages. Single tests cover a refused forwarded request, a proxy that cannot be reached,
 * adding the OS error, leaving out a detail that says nothing new, and data after a gzip stream.
 * The messages begin with "Proxy …" when the proxy is blamed, "Request to …" for other failures
 * and "Response from …" for answers that break a limit.
 */
#include "platform/curl/CurlFailure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Tunnel is true exactly when AProxy is not empty. Cases that need another value set it
// afterwards, as FailingHop does.
TCurlFailure Failure(CURLcode ACode, std::string AProxy = "", long AConnectStatus = 0, std::string AReason = "")
{
  TCurlFailure lFailure;
  lFailure.Code = ACode;
  lFailure.Url = "https://server.example/XData/x";
  lFailure.Target = "server.example:443";
  lFailure.Tunnel = !AProxy.empty();
  lFailure.Proxy = std::move(AProxy);
  lFailure.ConnectStatus = AConnectStatus;
  lFailure.ProxyReason = std::move(AReason);
  return lFailure;
}

struct TRefusalCase {
  long Status;
  bool Refused;
};

// gtest finds this overload for the parameter type and prints the status in test names and failure
// output.
void PrintTo(const TRefusalCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Status;
}

class ProxyRefusal : public testing::TestWithParam<TRefusalCase> {};

// Every ConnectStatus outside 2xx must count as a refusal, and the message must carry that status
// and the reason. A 200 must instead be described as a failure of the request through the proxy.
TEST_P(ProxyRefusal, AnyNon2xxAnswerToConnectIsTheProxysRefusal)
{
  const TCurlFailure lFailure = Failure(CURLE_RECV_ERROR, "proxy.example:3128", GetParam().Status, "Reason");
  EXPECT_EQ(ProxyRefusedTunnel(lFailure), GetParam().Refused);
  const std::string lText = DescribeCurlFailure(lFailure);
  if (GetParam().Refused)
    EXPECT_EQ(lText, "Proxy proxy.example:3128 refused CONNECT to server.example:443: status " +
                         std::to_string(GetParam().Status) + " Reason");
  else
    EXPECT_EQ(lText.rfind("Request to https://server.example/XData/x through proxy proxy.example:3128 failed: ", 0), 0u)
        << lText;
}

// 101 and 401 count as refusals too; 200 is the only status here that is not one.
INSTANTIATE_TEST_SUITE_P(Statuses, ProxyRefusal,
                         testing::Values(TRefusalCase{407, true}, TRefusalCase{401, true}, TRefusalCase{403, true},
                                         TRefusalCase{500, true}, TRefusalCase{101, true}, TRefusalCase{200, false}));

struct THopCase {
  const char* Name;
  CURLcode Code;
  bool Tunnel;
  long ConnectStatus;
  bool ProxyFailed;
};

void PrintTo(const THopCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class FailingHop : public testing::TestWithParam<THopCase> {};

// The proxy is blamed while a tunnel is in use and ConnectStatus is still 0, meaning no answer to
// CONNECT yet. Once CONNECT is answered with 200, or when no tunnel is used, the request is
// blamed. A malformed URL is the exception: it blames the request even with a tunnel and no
// answer.
TEST_P(FailingHop, IsTheProxyUntilItHasAnsweredConnect)
{
  TCurlFailure lFailure = Failure(GetParam().Code, "proxy.example:3128", GetParam().ConnectStatus);
  lFailure.Tunnel = GetParam().Tunnel;
  const std::string lText = DescribeCurlFailure(lFailure);
  const std::string lExpected = GetParam().ProxyFailed
                                    ? "Proxy proxy.example:3128 failed for https://server.example/XData/x: "
                                    : "Request to https://server.example/XData/x through proxy proxy.example:3128 "
                                      "failed: ";
  EXPECT_EQ(lText.rfind(lExpected, 0), 0u) << lText;
}

// The lambda names each instance after its case, for example FailingHop/BadUrl.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailingHop,
    testing::Values(THopCase{"StalledBeforeConnectAnswer", CURLE_OPERATION_TIMEDOUT, true, 0, true},
                    THopCase{"ClosedBeforeConnectAnswer", CURLE_RECV_ERROR, true, 0, true},
                    THopCase{"NoHttpToConnect", CURLE_WEIRD_SERVER_REPLY, true, 0, true},
                    THopCase{"StalledInsideTheTunnel", CURLE_OPERATION_TIMEDOUT, true, 200, false},
                    THopCase{"ServerCertificateInsideTheTunnel", CURLE_PEER_FAILED_VERIFICATION, true, 200, false},
                    // A forwarded plain request: the proxy may be waiting for the server.
                    THopCase{"ForwardedRequestStalled", CURLE_OPERATION_TIMEDOUT, false, 0, false},
                    THopCase{"BadUrl", CURLE_URL_MALFORMAT, true, 0, false}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(DescribeCurlFailure, ProxyRefusalOfAForwardedRequestIsNotCalledConnect)
{
  // RequestStatus is 407 while ConnectStatus stays 0, so ProxyRefusedTunnel is false. The message
  // says the proxy refused "the request" and carries the status and reason.
  TCurlFailure lFailure = Failure(CURLE_OK, "proxy.example:3128", 0, "Proxy Authentication Required");
  lFailure.RequestStatus = 407;
  EXPECT_FALSE(ProxyRefusedTunnel(lFailure));
  EXPECT_EQ(DescribeCurlFailure(lFailure), "Proxy proxy.example:3128 refused the request to server.example:443: status "
                                           "407 Proxy Authentication Required");
}

TEST(DescribeCurlFailure, ProxyConnectionFailureNamesTheProxyNotTheServerAsFailing)
{
  // The message puts the curl text for the code and its number first, then the detail.
  // CURLE_COULDNT_RESOLVE_PROXY must also open with "Proxy nowhere:80 failed".
  TCurlFailure lFailure = Failure(CURLE_COULDNT_CONNECT, "127.0.0.1:9");
  lFailure.Detail = "Failed to connect to 127.0.0.1 port 9 after 0 ms: Connection refused";
  EXPECT_EQ(DescribeCurlFailure(lFailure),
            "Proxy 127.0.0.1:9 failed for https://server.example/XData/x: Couldn't connect to server (curl error 7): "
            "Failed to connect to 127.0.0.1 port 9 after 0 ms: Connection refused");
  EXPECT_EQ(DescribeCurlFailure(Failure(CURLE_COULDNT_RESOLVE_PROXY, "nowhere:80")).rfind("Proxy nowhere:80 failed", 0),
            0u);
}

TEST(DescribeCurlFailure, AFailedConnectSaysWhyOnce)
{
  // The OS error text is added only when the detail does not already say it. ECONNREFUSED adds ":
  // Connection refused". ENETUNREACH adds nothing because the detail already ends with "Network is
  // unreachable", and an OsError of 0 adds nothing either.
  const struct {
    const char* Detail;
    int OsError;
    const char* Expected;
  } lCases[] = {
      {"Failed to connect to server.example port 443 after 0 ms: Couldn't connect to server", ECONNREFUSED,
       "Failed to connect to server.example port 443 after 0 ms: Couldn't connect to server: Connection refused"},
      {"Failed to connect to server.example port 443 after 3 ms: Network is unreachable", ENETUNREACH,
       "Failed to connect to server.example port 443 after 3 ms: Network is unreachable"},
      {"Failed to connect to server.example port 443 after 0 ms: Couldn't connect to server", 0,
       "Failed to connect to server.example port 443 after 0 ms: Couldn't connect to server"},
  };
  for (const auto& lCase : lCases) {
    TCurlFailure lFailure = Failure(CURLE_COULDNT_CONNECT);
    lFailure.Detail = lCase.Detail;
    lFailure.OsError = lCase.OsError;
    EXPECT_EQ(DescribeCurlFailure(lFailure),
              std::string("Request to https://server.example/XData/x failed: Couldn't connect to server (curl error "
                          "7): ") +
                  lCase.Expected);
  }
}

TEST(DescribeCurlFailure, DirectFailureNamesUrlCodeAndDetailOnce)
{
  TCurlFailure lFailure = Failure(CURLE_OPERATION_TIMEDOUT);
  lFailure.Detail = "Operation timed out after 300 milliseconds with 0 bytes received";
  EXPECT_EQ(DescribeCurlFailure(lFailure), "Request to https://server.example/XData/x failed: Timeout was reached "
                                           "(curl error 28): Operation timed out after 300 milliseconds with 0 bytes "
                                           "received");
  // A detail that equals curl's own text for the code is dropped, together with its colon.
  lFailure.Detail = "Timeout was reached";
  EXPECT_EQ(DescribeCurlFailure(lFailure),
            "Request to https://server.example/XData/x failed: Timeout was reached (curl error 28)");
}

struct TLimitCase {
  const char* Name;
  TCurlLimit Limit;
  std::int64_t Bytes;
  bool AtProxy;
  long Status;
  const char* Text;
};

void PrintTo(const TLimitCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class LimitFailure : public testing::TestWithParam<TLimitCase> {};

// The limit comes before a refusal: an endless answer to CONNECT may begin with any status.
TEST_P(LimitFailure, NamesTheLimitAndTheHopThatWentPastIt)
{
  TCurlFailure lFailure = Failure(CURLE_WRITE_ERROR, "proxy.example:3128", 407, "Denied");
  // AtProxy selects the "Proxy … failed for …" form about the answer to CONNECT, and a Status of 0
  // leaves out "(status …)".
  lFailure.Limit = GetParam().Limit;
  lFailure.LimitBytes = GetParam().Bytes;
  lFailure.AtProxy = GetParam().AtProxy;
  lFailure.Status = GetParam().Status;
  EXPECT_EQ(DescribeCurlFailure(lFailure), GetParam().Text);
}

// Sizes are shown in the largest whole unit: 256 * 1024 becomes "256 KiB" and 4096 becomes "4
// KiB". Digit limits are counted as "hexadecimal digits". A body limit is shown in bytes, with
// "(64 MiB)" added when it is a whole number of MiB, and 1000 stays "1000 bytes".
INSTANTIATE_TEST_SUITE_P(
    Limits, LimitFailure,
    testing::Values(
        TLimitCase{"ProxyHeaders", TCurlLimit::HeaderSection, 256 * 1024, true, 0,
                   "Proxy proxy.example:3128 failed for https://server.example/XData/x: its answer to CONNECT exceeds "
                   "the limit of 256 KiB for its header section"},
        TLimitCase{"ServerHeaderLine", TCurlLimit::HeaderLine, 100 * 1024, false, 200,
                   "Response from https://server.example/XData/x (status 200) exceeds the limit of 100 KiB for one "
                   "header line"},
        TLimitCase{"ChunkLine", TCurlLimit::ChunkLine, 4096, false, 200,
                   "Response from https://server.example/XData/x (status 200) exceeds the limit of 4 KiB for one "
                   "chunk-size line"},
        TLimitCase{"TrailerLine", TCurlLimit::TrailerLine, 4096, false, 200,
                   "Response from https://server.example/XData/x (status 200) exceeds the limit of 4 KiB for one "
                   "trailer line"},
        TLimitCase{"ChunkSizeDigits", TCurlLimit::ChunkSizeDigits, 16, false, 200,
                   "Response from https://server.example/XData/x (status 200) exceeds the limit of 16 hexadecimal "
                   "digits for one chunk size"},
        TLimitCase{
            "Body", TCurlLimit::Body, 64 * 1024 * 1024, false, 500,
            "Response from https://server.example/XData/x (status 500) exceeds the limit of 67108864 bytes (64 MiB) "
            "for its body"},
        TLimitCase{"OddBody", TCurlLimit::Body, 1000, false, 0,
                   "Response from https://server.example/XData/x exceeds the limit of 1000 bytes for its body"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(DescribeCurlFailure, DataAfterTheCompressedStreamIsNamedWithServerAndStatus)
{
  // TrailingEncoding names the encoding in the message, and Status 200 puts "(status 200)" after
  // the URL.
  TCurlFailure lFailure = Failure(CURLE_WRITE_ERROR);
  lFailure.Status = 200;
  lFailure.TrailingEncoding = "gzip";
  EXPECT_EQ(DescribeCurlFailure(lFailure), "Response from https://server.example/XData/x (status 200) cannot be "
                                           "decoded: the gzip body holds data after the end of its compressed stream");
}

} // namespace
