#include "ORM/ORM.Func.AES.Keys.h"
#include "ORM/ORM.Func.AES.h"
#include "ORM/ORM.Func.XData.Sync.h"
#include "ORM/Sparkle.Encrypted.Response.h"
#include "platform/rtl/DateUtils.h"
#include "platform/sparkle/WinHttpEngine.h"
#include "platform/sparkle/WinHttpRequest.h"
#include "platform/sparkle/WinHttpResponse.h"
#include "platform/xdata/XDataClientException.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string cServer1 = "https://appserver1.tarvo.example/XData/AppServer";
const std::string cServer2 = "https://appserver2.tarvo.example/XData/AppServer";
const std::string cDevelopment = "http://dev.tarvo.example/XData/AppServer";
const std::string cBuildDebug = "http://build.tarvo.example/XData/AppServer";
const std::string cBuildRelease = "http://build.tarvo.example/XData/AppServerRelease";

struct TUrlCase {
  const char* Name;
  std::uint8_t Index;
  bool ForceDebug;
  bool Internal;
  TBuildFlags Flags;
  std::string Url;
};

void PrintTo(const TUrlCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class XDataUrl : public testing::TestWithParam<TUrlCase> {};

TEST_P(XDataUrl, ChoiceFollowsIndexFlagsAndBuildKind)
{
  const TUrlCase& lCase = GetParam();
  EXPECT_EQ(XDataURLFor(lCase.Index, lCase.ForceDebug, lCase.Internal, lCase.Flags), lCase.Url);
}

constexpr TBuildFlags cRelease{};
constexpr TBuildFlags cBeta{false, false, true};
constexpr TBuildFlags cDebugger{true, false, false};
constexpr TBuildFlags cDebugBuild{false, true, false};
constexpr TBuildFlags cDebugAndBeta{false, true, true};

INSTANTIATE_TEST_SUITE_P(Choices, XDataUrl,
                         testing::Values(TUrlCase{"Release0", 0, false, false, cRelease, cServer1},
                                         TUrlCase{"Release1", 1, false, false, cRelease, cServer2},
                                         TUrlCase{"Release2", 2, false, false, cRelease, cServer1},
                                         TUrlCase{"Release3", 3, false, false, cRelease, cServer2},
                                         TUrlCase{"Release4IsServer1", 4, false, false, cRelease, cServer1},
                                         TUrlCase{"PrereleaseTakesRelease", 1, false, false, cBeta, cServer2},
                                         TUrlCase{"Debugger", 1, false, false, cDebugger, cDevelopment},
                                         TUrlCase{"DebugBuild", 4, false, false, cDebugBuild, cDevelopment},
                                         TUrlCase{"DebugBeforeBeta", 0, false, false, cDebugAndBeta, cDevelopment},
                                         TUrlCase{"ForceDebugInRelease", 2, true, false, cRelease, cDevelopment},
                                         TUrlCase{"InternalRelease", 1, true, true, cRelease, cBuildRelease},
                                         TUrlCase{"InternalIgnoresIndex", 200, false, true, cRelease, cBuildRelease},
                                         TUrlCase{"InternalPrerelease", 0, false, true, cBeta, cBuildDebug},
                                         TUrlCase{"InternalDebugger", 0, false, true, cDebugger, cBuildDebug}));

TEST(XDataUrl, IndexOutsideTheTablesIsAnError)
{
  EXPECT_THROW(XDataURLFor(5, false, false, cRelease), ERangeError);
  EXPECT_THROW(XDataURLFor(255, true, false, cRelease), ERangeError);
}

TEST(XDataUrl, RunningProgramUnderForceReleaseTakesReleaseEntries)
{
  const bool lSaved = ForceRelease;
  ForceRelease = true;
  EXPECT_EQ(GetXDataURL(0, false, false), cServer1);
  EXPECT_EQ(GetXDataURL(1, false, false), cServer2);
  EXPECT_EQ(GetInternalXDataURL(), cBuildRelease);
  ForceRelease = lSaved;
}

struct TRequestCase {
  const char* Name;
  TXDataEnum XData;
  bool HasBody;
  const char* Token;
};

void PrintTo(const TRequestCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class RequestHook : public testing::TestWithParam<TRequestCase> {};

TEST_P(RequestHook, EncryptsOrMarksBodiesAndSetsToken)
{
  const TRequestCase& lCase = GetParam();
  const std::string lJson = R"({"ADatum":"2026-12-12T14:03:12.345"})";
  THttpRequest lRequest("POST", "https://server.example/x");
  lRequest.Headers().SetValue("Content-Type", "application/json");
  lRequest.Headers().SetValue("Authorization", "Basic old");
  if (lCase.HasBody)
    lRequest.SetContent(TBytes(lJson.begin(), lJson.end()));
  TXDataSync::GetOnSendingRequest(lCase.Token, lCase.XData)(lRequest);

  const bool lMarked = lCase.HasBody && lCase.XData != xdEnrypted;
  EXPECT_EQ(lRequest.Headers().Exists("Tarvo-Encryption"), lMarked);
  if (lMarked) {
    EXPECT_EQ(lRequest.Headers().Get("Tarvo-Encryption"), GetEncryptionHeaderToken());
  }
  TBytes lExpected;
  if (lCase.HasBody)
    lExpected = lCase.XData == xdEnrypted ? AESEncrypt(TBytes(lJson.begin(), lJson.end()), GetXDataSendKey(), 0)
                                          : TBytes(lJson.begin(), lJson.end());
  EXPECT_EQ(lRequest.Content(), lExpected);
  EXPECT_EQ(lRequest.Headers().Get("Content-Type"), "application/json");
  EXPECT_EQ(lRequest.Headers().Get("Authorization"),
            *lCase.Token ? "Bearer " + std::string(lCase.Token) : std::string("Basic old"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestHook,
                         testing::Values(TRequestCase{"EncryptedBody", xdEnrypted, true, ""},
                                         TRequestCase{"EncryptedNoBody", xdEnrypted, false, ""},
                                         TRequestCase{"NoneBody", xdNone, true, ""},
                                         TRequestCase{"NoneNoBody", xdNone, false, ""},
                                         TRequestCase{"NotEncryptedBody", xdNotEncrypted, true, "tok-1"},
                                         TRequestCase{"NotEncryptedNoBody", xdNotEncrypted, false, "tok-1"},
                                         TRequestCase{"TokenOnEncrypted", xdEnrypted, true, "tok-2"}));

TEST(RequestHook, MarkerJoinsAValueAlreadyPresent)
{
  THttpRequest lRequest("POST", "https://server.example/x");
  lRequest.Headers().SetValue("Tarvo-Encryption", "early");
  lRequest.SetContent(TBytes{'{', '}'});
  TXDataSync::GetOnSendingRequest("", xdNone)(lRequest);
  EXPECT_EQ(lRequest.Headers().Get("Tarvo-Encryption"), "early," + GetEncryptionHeaderToken());
}

std::string Lower(std::string AText)
{
  std::transform(AText.begin(), AText.end(), AText.begin(), [](unsigned char C) { return std::tolower(C); });
  return AText;
}

struct TResponseCase {
  const char* Name;
  std::function<std::optional<std::string>()> Marker; // nullopt: no header
  bool Decrypted;
};

void PrintTo(const TResponseCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class ResponseHook : public testing::TestWithParam<TResponseCase> {};

TEST_P(ResponseHook, DecryptsEveryResponseWithoutTheMarker)
{
  const std::string lJson = R"({"value":true,"AError":""})";
  const TBytes lPlain(lJson.begin(), lJson.end());
  const TBytes lCipher = AESEncrypt(lPlain, GetXDataRecvKey(), 0);
  const std::optional<std::string> lMarker = GetParam().Marker();
  TCurlResponse lReceived{
      500, "Internal Server Error", {{"Content-Type", "application/json"}}, GetParam().Decrypted ? lCipher : lPlain};
  if (lMarker)
    lReceived.Headers.emplace_back("tarvo-encryption", *lMarker);
  std::unique_ptr<THttpResponse> lResponse = std::make_unique<TWinHttpResponse>(lReceived);
  THttpRequest lRequest("POST", "https://server.example/x");
  GetOnResponseReceived()(lRequest, lResponse);

  EXPECT_EQ(dynamic_cast<TEncryptedHttpResponse*>(lResponse.get()) != nullptr, GetParam().Decrypted);
  TBytes lExpected = lPlain;
  if (GetParam().Decrypted)
    lExpected.resize(32, 32 - static_cast<std::uint8_t>(lPlain.size())); // ECB leaves the PKCS7 bytes
  EXPECT_EQ(lResponse->ContentAsBytes(), lExpected);
  EXPECT_EQ(lResponse->StatusCode(), 500);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, ResponseHook,
    testing::Values(TResponseCase{"NoHeader", [] { return std::nullopt; }, true},
                    TResponseCase{"Marker", [] { return GetEncryptionHeaderToken(); }, false},
                    TResponseCase{"MarkerInLowerCase", [] { return Lower(GetEncryptionHeaderToken()); }, false},
                    TResponseCase{"MarkerOfAnotherDay", [] { return GetEncryptionHeaderTokenOf(GetKeyDate() - 1); },
                                  true},
                    TResponseCase{"EmptyValue", [] { return std::string(); }, true},
                    TResponseCase{"MarkerWithBlank", [] { return GetEncryptionHeaderToken() + " "; }, true}));

class ResponseHookLength : public testing::TestWithParam<std::size_t> {};

// A body that is not whole AES blocks cannot be ciphertext; where the client reads the result, it is not
// taken for an answer without one.
TEST_P(ResponseHookLength, BodyOfBrokenBlocksCannotBeDecrypted)
{
  const std::size_t lLength = GetParam();
  std::unique_ptr<THttpResponse> lResponse = std::make_unique<TWinHttpResponse>(
      TCurlResponse{200, "OK", {{"Content-Type", "application/json"}}, TBytes(lLength, 'x')});
  THttpResponse* const lReceived = lResponse.get();
  THttpRequest lRequest("POST", "https://user:secret@server.example/XData/AppServer/AppServerBLZ/Op");
  try {
    GetOnResponseReceived()(lRequest, lResponse);
    EXPECT_EQ(lLength % 16, 0u) << "decrypted";
  } catch (const EXDataResponseException& E) {
    EXPECT_NE(lLength % 16, 0u);
    EXPECT_EQ(std::string(E.what()), "XData response from https://server.example/XData/AppServer/AppServerBLZ/Op "
                                     "(status 200) could not be decrypted: its length of " +
                                         std::to_string(lLength) +
                                         " bytes is not a multiple of the AES block size (16 bytes)");
    EXPECT_EQ(lResponse.get(), lReceived) << "the received response stays with its holder";
  }
}

// Any other status is told by its status and reason, which the client gives: the hook leaves the body.
TEST_P(ResponseHookLength, AFailedStatusIsNoComplaintAboutItsLength)
{
  std::unique_ptr<THttpResponse> lResponse = std::make_unique<TWinHttpResponse>(
      TCurlResponse{503, "Service Unavailable", {{"Content-Type", "text/html"}}, TBytes(GetParam(), 'x')});
  THttpRequest lRequest("POST", "https://server.example/XData/AppServer/AppServerBLZ/Op");
  EXPECT_NO_THROW(GetOnResponseReceived()(lRequest, lResponse));
  EXPECT_EQ(lResponse->StatusCode(), 503);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ResponseHookLength, testing::Values(0, 1, 15, 16, 17, 37, 4096, 4097));

TEST(EncryptionMarkerMatches, AsciiCaseOnlyAndNeverEmpty)
{
  EXPECT_TRUE(EncryptionMarkerMatches("Qm2026Abc", "qM2026aBC"));
  EXPECT_FALSE(EncryptionMarkerMatches("", "Qm"));
  EXPECT_FALSE(EncryptionMarkerMatches("\xC3\xA4x", "\xC3\x84x")); // ä and Ä differ
}

struct TProxyCase {
  const char* Name;
  TProxyDesc Desc;
  THttpProxyMode Mode;
  bool Hook;
};

void PrintTo(const TProxyCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class ClientProxy : public testing::TestWithParam<TProxyCase> {};

TEST_P(ClientProxy, ProxyTextDecidesModeAndCredentialsDecideTheHook)
{
  const TProxyCase& lCase = GetParam();
  const auto lClient = TXDataSync::CreateClient("https://server.example/XData/AppServer", xdEnrypted, lCase.Desc, {});
  const auto& lEngine = dynamic_cast<TWinHttpEngine&>(lClient->HttpClient().Engine());
  EXPECT_EQ(lEngine.ProxyMode, lCase.Mode);
  EXPECT_EQ(lEngine.ProxyName, lCase.Mode == THttpProxyMode::Custom ? lCase.Desc.Proxy : "");
  EXPECT_EQ(lEngine.ProxyBypass, "");
  ASSERT_EQ(static_cast<bool>(lEngine.BeforeWinHttpSendRequest), lCase.Hook);
  if (!lCase.Hook)
    return;
  TWinHttpRequest lRequest("POST", "https://server.example/XData/AppServer/x");
  lEngine.BeforeWinHttpSendRequest(&lRequest);
  const TCurlProxy& lProxy = lRequest.Transfer.Proxy();
  EXPECT_EQ(lProxy.Url, "http://proxy.example:8080");
  EXPECT_EQ(lProxy.User, lCase.Desc.User);
  EXPECT_EQ(lProxy.Password, lCase.Desc.Password);
  EXPECT_EQ(lProxy.AuthSchemes, CURLAUTH_BASIC);
}

TProxyDesc Desc(const char* AProxy, const char* AUser, const char* APassword)
{
  TProxyDesc lDesc = TProxyDesc::Create();
  lDesc.Proxy = AProxy;
  lDesc.User = AUser;
  lDesc.Password = APassword;
  return lDesc;
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, ClientProxy,
    testing::Values(
        TProxyCase{"Empty", Desc("", "", ""), THttpProxyMode::Auto, false},
        TProxyCase{"CredentialsWithoutProxy", Desc("", "user", "pass"), THttpProxyMode::Auto, false},
        TProxyCase{"ProxyOnly", Desc("proxy.example:8080", "", ""), THttpProxyMode::Custom, false},
        TProxyCase{"ProxyUserPassword", Desc("proxy.example:8080", "user", "pass"), THttpProxyMode::Custom, true},
        TProxyCase{"ProxyPasswordOnly", Desc("proxy.example:8080", "", "pass"), THttpProxyMode::Custom, true},
        TProxyCase{"ProxyUserOnly", Desc("proxy.example:8080", "user", ""), THttpProxyMode::Custom, true}));

TEST(CreateClient, SetsUriProgressAndBothHooks)
{
  bool lProgress = false;
  const auto lClient = TXDataSync::CreateClient("https://server.example/XData/AppServer", xdNone, TProxyDesc::Create(),
                                                "tok", [&](const TTransferProgress&) { lProgress = true; });
  EXPECT_EQ(lClient->Uri(), "https://server.example/XData/AppServer");
  THttpClient& lHttpClient = lClient->HttpClient();
  ASSERT_TRUE(lHttpClient.OnProgress && lHttpClient.OnSendingRequest && lHttpClient.OnResponseReceived);
  lHttpClient.OnProgress({});
  EXPECT_TRUE(lProgress);
  THttpRequest lRequest("POST", "https://server.example/x");
  lHttpClient.OnSendingRequest(lRequest);
  EXPECT_EQ(lRequest.Headers().Get("Authorization"), "Bearer tok");
}

} // namespace
