#include "ORM/ORM.Func.AES.Keys.h"
#include "ORM/ORM.Func.AES.h"
#include "ORM/ORM.Func.XData.Sync.h"
#include "ORM/ORM.Intf.AppServer.XData.h"
#include "RTL/RTL.Func.Date.h"
#include "platform/rtl/DateUtils.h"
#include "platform/sparkle/WinHttpClientException.h"
#include "platform/sparkle/WinHttpEngine.h"
#include "platform/curl/CurlTransfer.h"
#include "platform/xdata/XDataClientException.h"
#include "platform/xdata/XDataJson.h"
#include "tests/support/Environment.h"
#include "tests/support/PacServer.h"
#include "tests/support/ScopedXDataEndpoints.h"
#include "tests/support/TestXDataEndpoint.h"
#include "tests/support/TinyProxy.h"

#include <gtest/gtest.h>

namespace {

const TDateTime cDatum = EncodeDate(2026, 12, 12) + EncodeTime(14, 3, 12, 345);

class XDataEndToEnd : public testing::Test {
protected:
  void SetUp() override { FEnvironment.Set("SSL_CERT_FILE", FServer.Ca().CaFile()); }

  std::unique_ptr<TXDataClient> Client(TXDataEnum AXData = xdEnrypted, TProxyDesc ADesc = TProxyDesc::Create(),
                                       const std::string& AToken = "")
  {
    return TXDataSync::CreateClient(FEndpoint.Uri(), AXData, ADesc, AToken, {});
  }

  // The call of a test run: BLZUpdateVerfuegbar with the error text as AError.
  static bool Call(TXDataClient& AClient, std::string& AError)
  {
    const std::shared_ptr<IAppServerBLZ> lService = AClient.Service<IAppServerBLZ>();
    return lService->BLZUpdateVerfuegbar(cDatum, AError);
  }

  // The message of the error that the call raises; fails the test when it raises none.
  template <class E = Exception> std::string Failure(TXDataClient& AClient)
  {
    std::string lError;
    try {
      Call(AClient, lError);
    } catch (const E& AException) {
      return AException.what();
    }
    ADD_FAILURE() << "no error";
    return {};
  }

  std::string OperationUri() const { return FEndpoint.Uri() + "/AppServerBLZ/BLZUpdateVerfuegbar"; }
  std::string Target() const { return "127.0.0.1:" + std::to_string(FServer.Port()); }

  TScopedProxyEnvironment FEnvironment;
  TTestAppServer FServer;
  TTestXDataEndpoint FEndpoint{FServer};
};

TEST_F(XDataEndToEnd, EncryptedRequestOpensToTheJsonAndEncryptedAnswerIsRead)
{
  FEndpoint.Script({.Result = true});
  std::string lError = "stale";
  const auto lClient = Client();
  EXPECT_TRUE(Call(*lClient, lError));
  EXPECT_EQ(lError, "");

  const TXDataReceived lReceived = FEndpoint.Received().at(0);
  EXPECT_EQ(lReceived.Operation, "BLZUpdateVerfuegbar");
  EXPECT_TRUE(lReceived.Encrypted);
  EXPECT_FALSE(lReceived.Request.HasHeader("Tarvo-Encryption"));
  ASSERT_TRUE(lReceived.Json.has_value());
  EXPECT_EQ(lReceived.Json->dump(), R"({"ADatum":"2026-12-12T14:03:12.345"})");
  EXPECT_EQ(lReceived.Request.Body.size() % 16, 0u);
  EXPECT_EQ(lReceived.Request.Body.find("ADatum"), std::string::npos) << "the body went out encrypted";
  EXPECT_EQ(lReceived.Request.Header("Content-Type"), "application/json");
}

TEST_F(XDataEndToEnd, MarkedRequestIsAnsweredInPlainWithTheMarker)
{
  FEndpoint.Script({.Result = false, .AError = "Keine Aktualisierung"});
  std::string lError;
  const auto lClient = Client(xdNotEncrypted);
  EXPECT_FALSE(Call(*lClient, lError));
  EXPECT_EQ(lError, "Keine Aktualisierung") << "a non-empty AError reaches the caller";
  const TXDataReceived lReceived = FEndpoint.Received().at(0);
  EXPECT_TRUE(lReceived.Marked);
  EXPECT_EQ(lReceived.Request.Header("Tarvo-Encryption"), GetEncryptionHeaderToken());
  EXPECT_EQ(lReceived.Request.Body, R"({"ADatum":"2026-12-12T14:03:12.345"})");
}

TEST_F(XDataEndToEnd, ServerErrorWithJsonGivesCodeAndMessage)
{
  FEndpoint.Script({.Status = 500, .Error = std::make_pair("DbDown", "Datenbank nicht erreichbar")});
  const auto lClient = Client();
  EXPECT_EQ(Failure<EXDataOperationRequestException>(*lClient),
            "XData request " + OperationUri() + " failed with status 500: DbDown: Datenbank nicht erreichbar");
}

TEST_F(XDataEndToEnd, ServerErrorWithTextGivesTheStatusReason)
{
  FEndpoint.Script({.Status = 500, .Body = "Kaputt", .ContentType = "text/plain"});
  const auto lClient = Client();
  EXPECT_EQ(Failure<EXDataOperationRequestException>(*lClient),
            "XData request " + OperationUri() + " failed with status 500: Internal Server Error");
}

TEST_F(XDataEndToEnd, MissingServiceIsAnError)
{
  FEndpoint.Script({.Status = 404, .Error = std::make_pair("NotFound", "Operation not found")});
  const auto lClient = Client();
  EXPECT_EQ(Failure<EXDataClientRequestException>(*lClient),
            "XData request " + OperationUri() + " failed with status 404: NotFound: Operation not found");

  // A route the server does not know: its plain 404 text decrypts to no JSON.
  const auto lWrongBase =
      TXDataSync::CreateClient(FServer.Origin() + "/XData/Nothing", xdEnrypted, TProxyDesc::Create(), {});
  EXPECT_EQ(Failure<EXDataResponseException>(*lWrongBase)
                .rfind("XData response from " + FServer.Origin() +
                           "/XData/Nothing/AppServerBLZ/BLZUpdateVerfuegbar (status 404)",
                       0),
            0u);
}

struct TAnswerCase {
  const char* Name;
  TXDataAnswerForm Form;
  int DayShift; // of the answer's key or marker against the client's key date
  bool Readable;
};

void PrintTo(const TAnswerCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class XDataAnswerForms : public XDataEndToEnd, public testing::WithParamInterface<TAnswerCase> {};

TEST_P(XDataAnswerForms, OnlyTheClientsOwnDayIsReadable)
{
  FEndpoint.Script({.Result = true, .Form = GetParam().Form, .AnswerKeyDate = GetKeyDate() + GetParam().DayShift});
  const auto lClient = Client();
  if (GetParam().Readable) {
    std::string lError;
    EXPECT_TRUE(Call(*lClient, lError));
  } else {
    // Decrypted under the wrong key, or not encrypted at all: no JSON, or nothing, comes out.
    EXPECT_EQ(
        Failure<EXDataResponseException>(*lClient).rfind("XData response from " + OperationUri() + " (status 200) ", 0),
        0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, XDataAnswerForms,
    testing::Values(TAnswerCase{"EncryptedToday", TXDataAnswerForm::Encrypted, 0, true},
                    TAnswerCase{"EncryptedYesterday", TXDataAnswerForm::Encrypted, -1, false},
                    TAnswerCase{"PlainWithMarker", TXDataAnswerForm::PlainWithMarker, 0, true},
                    TAnswerCase{"PlainWithOtherDaysMarker", TXDataAnswerForm::PlainWithMarker, 1, false},
                    TAnswerCase{"PlainWithoutMarker", TXDataAnswerForm::PlainWithoutMarker, 0, false}));

TEST_F(XDataEndToEnd, MalformedAndTruncatedAnswersAreClearErrors)
{
  FEndpoint.Script({.Body = R"({"value":)"});
  const auto lClient = Client();
  EXPECT_EQ(Failure<EXDataResponseException>(*lClient).rfind(
                "XData response from " + OperationUri() + " (status 200) is not valid JSON", 0),
            0u);

  FServer.AnswerRaw({200, "application/json", {}, std::string(64, 'x'), 16});
  EXPECT_NE(Failure<EWinHttpClientException>(*lClient).find("curl error 18"), std::string::npos);
}

TEST_F(XDataEndToEnd, StalledServerRunsIntoTheEnginesRequestTimeout)
{
  FServer.Stall();
  const auto lClient = Client();
  dynamic_cast<TWinHttpEngine&>(lClient->HttpClient().Engine()).RequestTimeout = std::chrono::milliseconds(300);
  const std::string lMessage = Failure<EWinHttpClientException>(*lClient);
  FServer.ReleaseStalls();
  EXPECT_NE(lMessage.find("curl error 28"), std::string::npos) << lMessage;
}

TEST_F(XDataEndToEnd, FileQueryWithoutBodyIsAnsweredUnderTheClientsKey)
{
  FEndpoint.Script({.Result = "UEsDBA==", .Members = {{"ADatum", "2026-11-30T00:00:00.000"}}});
  const auto lClient = Client();
  TDateTime lDatum = 0;
  std::string lError;
  EXPECT_EQ(lClient->Service<IAppServerBLZ>()->GetBLZDatei(lDatum, lError), (TBytes{'P', 'K', 3, 4}));
  EXPECT_DOUBLE_EQ(lDatum, EncodeDate(2026, 11, 30));
  const TXDataReceived lReceived = FEndpoint.Received().at(0);
  EXPECT_TRUE(lReceived.Request.Body.empty());
  EXPECT_FALSE(lReceived.Request.HasHeader("Tarvo-Encryption"));
}

TEST_F(XDataEndToEnd, EndpointTablesPointedAtTheTestServerServeTheReleaseChoice)
{
  TScopedXDataEndpoints lEndpoints(FServer.Origin());
  const bool lSaved = ForceRelease;
  ForceRelease = true;
  const std::string lUrl = GetXDataURL(1, false, false);
  ForceRelease = lSaved;
  EXPECT_EQ(lUrl, FServer.Origin() + "/XData/AppServer");
  const auto lClient = TXDataSync::CreateClient(lUrl, xdEnrypted, TProxyDesc::Create(), {});
  std::string lError;
  EXPECT_TRUE(Call(*lClient, lError));
}

class XDataThroughProxy : public XDataEndToEnd {
protected:
  TProxyDesc Desc(const std::string& AUser, const std::string& APassword) const
  {
    TProxyDesc lDesc = TProxyDesc::Create();
    lDesc.Proxy = FProxy.Address();
    lDesc.User = AUser;
    lDesc.Password = APassword;
    return lDesc;
  }

  TTinyProxy FProxy;
};

TEST_F(XDataThroughProxy, CustomWithCredentialsSucceedsAndCarriesTheToken)
{
  const auto lClient = Client(xdEnrypted, Desc(FProxy.User(), FProxy.Password()), "Token-123");
  std::string lError;
  EXPECT_TRUE(Call(*lClient, lError));
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
  EXPECT_EQ(FEndpoint.Received().at(0).Request.Header("Authorization"), "Bearer Token-123");
}

TEST_F(XDataThroughProxy, WrongOrMissingCredentialsFailNamingTheProxy)
{
  const auto lWrong = Client(xdEnrypted, Desc(FProxy.User(), "Falsches-Passwort"));
  const std::string lMessage = Failure<EWinHttpClientException>(*lWrong);
  EXPECT_EQ(lMessage.rfind("Proxy " + FProxy.Address() + " refused CONNECT to " + Target() + ": status 401", 0), 0u)
      << lMessage;
  EXPECT_EQ(lMessage.find("Falsches-Passwort"), std::string::npos);

  const auto lNone = Client(xdEnrypted, Desc("", ""));
  EXPECT_EQ(Failure<EWinHttpClientException>(*lNone).rfind("Proxy " + FProxy.Address() + " refused CONNECT", 0), 0u);
  EXPECT_TRUE(FEndpoint.Received().empty());
}

TEST_F(XDataThroughProxy, AutoFollowsHttpsProxy)
{
  FEnvironment.Set("https_proxy", "http://" + FProxy.User() + ":" + FProxy.Password() + "@" + FProxy.Address());
  const auto lClient = Client();
  std::string lError;
  EXPECT_TRUE(Call(*lClient, lError));
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(XDataThroughProxy, EnteredProxyWinsOverTheEnvironment)
{
  FEnvironment.Set("https_proxy", "http://127.0.0.1:9");
  FEnvironment.Set("no_proxy", "127.0.0.1");
  const auto lClient = Client(xdEnrypted, Desc(FProxy.User(), FProxy.Password()));
  std::string lError;
  EXPECT_TRUE(Call(*lClient, lError));
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

// The automatic configuration script of a corporate network, run by libproxy's pacrunner. Auto mode sends
// no proxy credentials of its own: the proxy that the script names lets this machine through unasked, as
// proxies do that know their clients by address.
class XDataAutomaticConfigurationScript : public XDataEndToEnd {
protected:
  TTinyProxy FProxy{"", ""};
};

TEST_F(XDataAutomaticConfigurationScript, AutoGoesThroughTheProxyTheScriptNames)
{
  const TPacServer lScript(PacThroughProxyFor(Target(), FProxy.Address()));
  lScript.UseAsSystemProxy(FEnvironment);
  const auto lClient = Client();
  std::string lError;
  EXPECT_TRUE(Call(*lClient, lError));
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(XDataAutomaticConfigurationScript, AutoGoesDirectlyWhereTheScriptSaysDirect)
{
  const TPacServer lScript(PacThroughProxyFor("127.0.0.1:9", FProxy.Address()));
  lScript.UseAsSystemProxy(FEnvironment);
  const auto lClient = Client();
  std::string lError;
  EXPECT_TRUE(Call(*lClient, lError));
  EXPECT_GE(lScript.Fetches(), 1);
  EXPECT_FALSE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(XDataAutomaticConfigurationScript, AutoFailsOnAScriptThatDoesNotCompileWithoutGoingDirectly)
{
  const TPacServer lScript("function FindProxyForURL(url, host) {");
  lScript.UseAsSystemProxy(FEnvironment);
  const auto lClient = Client();
  EXPECT_EQ(Failure<EWinHttpClientException>(*lClient),
            "System proxy configuration could not be read for " + OperationUri() +
                ": libproxy could not evaluate it (automatic configuration script broken or its answer unreadable)");
  EXPECT_TRUE(FEndpoint.Received().empty());
}

// The test server's side of the body encryption, as docs/xdata.md gives it to server writers.
class XDataServerSide : public XDataEndToEnd {
protected:
  TCurlResponse Post(const TBytes& ABody)
  {
    TCurlTransfer lTransfer("POST", OperationUri());
    lTransfer.AddHeader("Content-Type", "application/json");
    lTransfer.SetBody(ABody);
    return lTransfer.Perform();
  }

  static TBytes Encrypted(const std::string& AJson, TDateTime ADay)
  {
    return AESEncrypt(TBytes(AJson.begin(), AJson.end()), GetXDataKeyOf(ADay), 0);
  }
};

TEST_F(XDataServerSide, OpensBodiesUnderTheKeysOfThreeDaysAndAnswersUnderTheSameDay)
{
  for (const int lShift : {-1, 0, 1}) {
    const TDateTime lDay = GetUtcDate() + lShift;
    const TCurlResponse lAnswer = Post(Encrypted(R"({"ADatum":"2026-12-12T14:03:12.345"})", lDay));
    EXPECT_EQ(lAnswer.StatusCode, 200) << lShift;
    EXPECT_EQ(*FEndpoint.Received().back().KeyDate, lDay);
    const TBytes lPlain = AESDecrypt(lAnswer.Body, GetXDataKeyOf(lDay), 0);
    EXPECT_EQ(ParseXDataBody(lPlain, "answer").at("value"), true) << lShift;
  }
}

TEST_F(XDataServerSide, BodyThatNoDayOpensIsRefusedInPlainWithTheServersMarker)
{
  const TCurlResponse lAnswer = Post(Encrypted(R"({"ADatum":"2026-12-12T14:03:12.345"})", GetUtcDate() - 3));
  EXPECT_EQ(lAnswer.StatusCode, 400);
  const auto lMarker = std::find_if(lAnswer.Headers.begin(), lAnswer.Headers.end(),
                                    [](const auto& AHeader) { return AHeader.first == "Tarvo-Encryption"; });
  ASSERT_NE(lMarker, lAnswer.Headers.end());
  EXPECT_EQ(lMarker->second, GetEncryptionHeaderTokenOf(GetUtcDate()));
  EXPECT_EQ(ParseXDataBody(lAnswer.Body, "answer").at("error").at("code"), "BadRequest");
  EXPECT_FALSE(FEndpoint.Received().back().Encrypted);
}

} // namespace
