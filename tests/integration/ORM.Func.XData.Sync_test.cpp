/*
 * End-to-end tests that run the XData client against a local HTTPS test server: the
 * BLZUpdateVerfuegbar call, encrypted and plain-with-marker requests, error texts for failed
 * statuses and for bad or hostile answers, timeouts, routes through a proxy, and the server's own
 * decryption side. Each test scripts the answer of the fixture's endpoint, builds a client, makes
 * the call, and then checks the result or the error. The endpoint also records every request it
 * receives, so tests can inspect what went out. Environment variables are set through the
 * fixture's scoped environment, which also holds the server's CA file.
 */
#include "ORM/ORM.Func.AES.Keys.h"
#include "ORM/ORM.Func.AES.h"
#include "ORM/ORM.Func.XData.Sync.h"
#include "ORM/ORM.Intf.AppServer.XData.h"
#include "RTL/RTL.Func.Date.h"
#include "platform/curl/CurlTransfer.h"
#include "platform/rtl/DateUtils.h"
#include "platform/sparkle/WinHttpClientException.h"
#include "platform/sparkle/WinHttpEngine.h"
#include "platform/xdata/XDataAnswer.h"
#include "platform/xdata/XDataClientException.h"
#include "tests/support/Environment.h"
#include "tests/support/PacServer.h"
#include "tests/support/ScopedXDataEndpoints.h"
#include "tests/support/TestXDataEndpoint.h"
#include "tests/support/TinyProxy.h"

#include <gtest/gtest.h>

namespace {

// A fixed date with milliseconds, so the serialized request can be compared exactly as
// "2026-12-12T14:03:12.345".
const TDateTime cDatum = EncodeDate(2026, 12, 12) + EncodeTime(14, 3, 12, 345);

class XDataEndToEnd : public testing::Test {
protected:
  // Points SSL_CERT_FILE at the test server's CA, so the client's TLS checks accept the local
  // server's certificate.
  void SetUp() override { FEnvironment.Set("SSL_CERT_FILE", FServer.Ca().CaFile()); }

  // Defaults to an encrypted client with a proxy description from TProxyDesc::Create and no token;
  // proxy tests pass their own description or token.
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
    // The out value is set aside. An exception of a type other than E is not caught here and
    // leaves the test.
    std::string lError;
    try {
      Call(AClient, lError);
    } catch (const E& AException) {
      return AException.what();
    }
    ADD_FAILURE() << "no error";
    return {};
  }

  // The full operation URI, which the client's error texts name.
  std::string OperationUri() const { return FEndpoint.Uri() + "/AppServerBLZ/BLZUpdateVerfuegbar"; }
  // The host and port the client must reach; proxy tests look for a CONNECT to exactly this
  // target.
  std::string Target() const { return "127.0.0.1:" + std::to_string(FServer.Port()); }

  // Members are built in declaration order, so FServer exists before FEndpoint is built from it.
  TScopedProxyEnvironment FEnvironment;
  TTestAppServer FServer;
  TTestXDataEndpoint FEndpoint{FServer};
};

TEST_F(XDataEndToEnd, EncryptedRequestOpensToTheJsonAndEncryptedAnswerIsRead)
{
  FEndpoint.Script({.Result = true});
  // A non-empty start value shows that a successful call overwrites the out value with an empty
  // text.
  std::string lError = "stale";
  const auto lClient = Client();
  EXPECT_TRUE(Call(*lClient, lError));
  EXPECT_EQ(lError, "");

  const TXDataReceived lReceived = FEndpoint.Received().at(0);
  EXPECT_EQ(lReceived.Operation, "BLZUpdateVerfuegbar");
  EXPECT_TRUE(lReceived.Encrypted);
  // An encrypted request carries no marker header; the body alone is encrypted.
  EXPECT_FALSE(lReceived.Request.HasHeader("Tarvo-Encryption"));
  ASSERT_TRUE(lReceived.Json.has_value());
  EXPECT_EQ(lReceived.Json->dump(), R"({"ADatum":"2026-12-12T14:03:12.345"})");
  // AES output comes in 16-byte blocks, so an encrypted body's length is a multiple of 16.
  EXPECT_EQ(lReceived.Request.Body.size() % 16, 0u);
  EXPECT_EQ(lReceived.Request.Body.find("ADatum"), std::string::npos) << "the body went out encrypted";
  EXPECT_EQ(lReceived.Request.Header("Content-Type"), "application/json");
}

TEST_F(XDataEndToEnd, MarkedRequestIsAnsweredInPlainWithTheMarker)
{
  FEndpoint.Script({.Result = false, .AError = "Keine Aktualisierung"});
  std::string lError;
  // A plain request is allowed only when it carries the marker header with the encryption header
  // token.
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
  // With a JSON error object, the message joins its code and message after the status.
  FEndpoint.Script({.Status = 500, .Error = std::make_pair("DbDown", "Datenbank nicht erreichbar")});
  const auto lClient = Client();
  EXPECT_EQ(Failure<EXDataOperationRequestException>(*lClient),
            "XData request " + OperationUri() + " failed with status 500: DbDown: Datenbank nicht erreichbar");
}

TEST_F(XDataEndToEnd, ServerErrorWithTextGivesTheStatusReason)
{
  // A non-JSON body is not shown; the status's reason phrase takes its place.
  FEndpoint.Script({.Status = 500, .Body = "Kaputt", .ContentType = "text/plain"});
  const auto lClient = Client();
  EXPECT_EQ(Failure<EXDataOperationRequestException>(*lClient),
            "XData request " + OperationUri() + " failed with status 500: Internal Server Error");
}

TEST_F(XDataEndToEnd, MissingServiceIsAnError)
{
  // A 404 raises EXDataClientRequestException, whereas the 500 cases above raise
  // EXDataOperationRequestException.
  FEndpoint.Script({.Status = 404, .Error = std::make_pair("NotFound", "Operation not found")});
  const auto lClient = Client();
  EXPECT_EQ(Failure<EXDataClientRequestException>(*lClient),
            "XData request " + OperationUri() + " failed with status 404: NotFound: Operation not found");

  // A route the server does not know: its plain 404 text decrypts to no JSON.
  const auto lWrongBase =
      TXDataSync::CreateClient(FServer.Origin() + "/XData/Nothing", xdEnrypted, TProxyDesc::Create(), {});
  // rfind(…, 0) == 0 checks only that the message starts with this text; the rest of it may vary.
  EXPECT_EQ(Failure<EXDataResponseException>(*lWrongBase)
                .rfind("XData response from " + FServer.Origin() +
                           "/XData/Nothing/AppServerBLZ/BLZUpdateVerfuegbar (status 404)",
                       0),
            0u);
}

// One answer form and the day of the key or marker it was made under, together with whether the
// client must be able to read it.
struct TAnswerCase {
  const char* Name;
  TXDataAnswerForm Form;
  int DayShift; // of the answer's key or marker against the client's key date
  bool Readable;
};

// Lets gtest print the case by its name instead of its bytes.
void PrintTo(const TAnswerCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class XDataAnswerForms : public XDataEndToEnd, public testing::WithParamInterface<TAnswerCase> {};

TEST_P(XDataAnswerForms, OnlyTheClientsOwnDayIsReadable)
{
  // The answer is made under the key of the client's key date shifted by DayShift; for example, -1
  // uses yesterday's key, which the client does not try.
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

// Only a shift of 0 under the Encrypted or PlainWithMarker form is readable; a plain answer
// without the marker is read as encrypted and fails.
INSTANTIATE_TEST_SUITE_P(
    Forms, XDataAnswerForms,
    testing::Values(TAnswerCase{"EncryptedToday", TXDataAnswerForm::Encrypted, 0, true},
                    TAnswerCase{"EncryptedYesterday", TXDataAnswerForm::Encrypted, -1, false},
                    TAnswerCase{"PlainWithMarker", TXDataAnswerForm::PlainWithMarker, 0, true},
                    TAnswerCase{"PlainWithOtherDaysMarker", TXDataAnswerForm::PlainWithMarker, 1, false},
                    TAnswerCase{"PlainWithoutMarker", TXDataAnswerForm::PlainWithoutMarker, 0, false}));

TEST_F(XDataEndToEnd, MalformedAndTruncatedAnswersAreClearErrors)
{
  // The body is cut off after the colon, so it is not valid JSON.
  FEndpoint.Script({.Body = R"({"value":)"});
  const auto lClient = Client();
  EXPECT_EQ(Failure<EXDataResponseException>(*lClient).rfind(
                "XData response from " + OperationUri() + " (status 200) is not valid JSON", 0),
            0u);

  // Once the endpoint's answer is readable, this raw answer ends the transfer early. Curl error 18
  // is libcurl's partial-file error, so the failure comes from the transport and not from XData.
  FServer.AnswerRaw({200, "application/json", {}, std::string(64, 'x'), 16});
  EXPECT_NE(Failure<EWinHttpClientException>(*lClient).find("curl error 18"), std::string::npos);
}

// An answer of exactly these bytes where the client's answer reads the decrypted body.
TEST_F(XDataEndToEnd, AnswerOfBrokenBlocksSaysItCouldNotBeDecrypted)
{
  // Without the marker, the client decrypts the body, and 37 = 2·16 + 5 leaves a partial block,
  // which the message names.
  FEndpoint.Script({.Body = std::string(37, 'x'), .Form = TXDataAnswerForm::PlainWithoutMarker});
  const auto lClient = Client();
  EXPECT_EQ(Failure<EXDataResponseException>(*lClient),
            "XData response from " + OperationUri() +
                " (status 200) could not be decrypted: its length of 37 bytes is not a multiple of the AES block "
                "size (16 bytes)");
}

// A proxy or load balancer in trouble answers with a page of its own, in plain and of any length: the
// error names the URI, the status and its reason, as for any failed status.
TEST_F(XDataEndToEnd, AGatewaysPageGivesItsStatusAndReason)
{
  // The status-reason check runs before any attempt to decrypt or parse the body.
  const std::pair<int, std::string> lStatuses[] = {
      {502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Timeout"}};
  for (const auto& [lStatus, lReason] : lStatuses)
    for (const std::size_t lLength : {45, 48})
      for (const TXDataAnswerForm lForm : {TXDataAnswerForm::PlainWithMarker, TXDataAnswerForm::PlainWithoutMarker}) {
        FEndpoint.Script({.Status = lStatus,
                          .Body = "<html>" + std::string(lLength - 13, 'x') + "</html>",
                          .ContentType = "text/html",
                          .Form = lForm});
        const auto lClient = Client();
        EXPECT_EQ(Failure<EXDataOperationRequestException>(*lClient),
                  "XData request " + OperationUri() + " failed with status " + std::to_string(lStatus) + ": " + lReason)
            << lLength << (lForm == TXDataAnswerForm::PlainWithMarker ? " with the marker" : " without it");
      }
}

// APrefix, then an array of AItem, repeated and separated by commas, of about ABytes bytes, then
// ASuffix; made in place, so that the server holds the answer once.
std::string WithArrayOf(const std::string& APrefix, const std::string& AItem, std::size_t ABytes,
                        const std::string& ASuffix)
{
  // The loop stops on the first item that reaches ABytes past the prefix, so it overshoots by at
  // most the item plus its comma. Together with the '[' and the suffix, that fits the reserve, and
  // the text never reallocates.
  std::string lText;
  lText.reserve(APrefix.size() + ABytes + AItem.size() + 1 + ASuffix.size());
  lText.append(APrefix).push_back('[');
  while (lText.size() < APrefix.size() + ABytes)
    lText.append(AItem).push_back(',');
  // Turns the comma after the last item into the array's closing bracket.
  lText.back() = ']';
  return lText.append(ASuffix);
}

// Large enough that a reader which builds the whole array, or copies it per level, would be slow
// or costly.
constexpr std::size_t c60MB = 60'000'000;

// ALevels nested empty arrays; for example, 2 gives "[[]]".
std::string Nested(std::size_t ALevels)
{
  return std::string(ALevels, '[') + std::string(ALevels, ']');
}

struct THostileCase {
  const char* Name;
  // A function rather than a ready script, so the large bodies are built only when their case
  // runs, not when gtest registers the cases.
  std::function<TXDataScript()> Script;
  // "true": the call returns true; else the error text, "<request>" and "<response>" standing for
  // "XData request <URI>" and "XData response from <URI>".
  std::string Outcome;
};

void PrintTo(const THostileCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class XDataHostileAnswers : public XDataEndToEnd, public testing::WithParamInterface<THostileCase> {
protected:
  std::string Expected() const
  {
    // Each mark is replaced only where it first occurs; every outcome uses each mark at most once.
    std::string lText = GetParam().Outcome;
    for (const auto& [lMark, lBy] :
         {std::pair<std::string, std::string>{"<request>", "XData request " + OperationUri()},
          {"<response>", "XData response from " + OperationUri()}})
      if (const std::size_t lAt = lText.find(lMark); lAt != std::string::npos)
        lText.replace(lAt, lMark.size(), lBy);
    return lText;
  }
};

TEST_P(XDataHostileAnswers, EndWithAClearErrorOrTheResult)
{
  // Any Exception turns into its message, so a result and an error compare against one outcome
  // string.
  FEndpoint.Script(GetParam().Script());
  const auto lClient = Client();
  std::string lError;
  std::string lOutcome;
  try {
    lOutcome = Call(*lClient, lError) ? "true" : "false";
  } catch (const Exception& E) {
    lOutcome = E.what();
  }
  EXPECT_EQ(lOutcome, Expected());
}

// The error object whose code is an array 50,000 levels deep, as one server sent it.
std::string DeepErrorCode()
{
  // An object holding an array nested 50,000 levels deep, far beyond the reader's limit.
  return R"({"error":{"code":)" + Nested(50'000) + R"(,"message":"m"}})";
}

// With the marker, the client reads the body as plain JSON at any status.
TXDataScript PlainScript(std::string ABody, int AStatus = 200)
{
  return {.Status = AStatus, .Body = std::move(ABody), .Form = TXDataAnswerForm::PlainWithMarker};
}

// A deep error code under 200 or 404 fails on nesting because the client parses those bodies.
// Under 500 the message is only the reason phrase, so that body is never shown. Large arrays that
// stay shallow are read in full, and an unread 60 MB member still gives true. Duplicate names fail
// anywhere in the answer. A 1,000,000-character message shows 2000 characters, and 1,000,000 −
// 2000 = 998000 are counted as left out.
INSTANTIATE_TEST_SUITE_P(
    Answers, XDataHostileAnswers,
    testing::Values(
        THostileCase{"DeepErrorCodeUnder200", [] { return PlainScript(DeepErrorCode()); },
                     "<response> (status 200) nests deeper than 64 levels"},
        THostileCase{"DeepErrorCodeUnder404", [] { return PlainScript(DeepErrorCode(), 404); },
                     "<response> (status 404) nests deeper than 64 levels"},
        THostileCase{"DeepErrorCodeUnder500", [] { return PlainScript(DeepErrorCode(), 500); },
                     "<request> failed with status 500: Internal Server Error"},
        THostileCase{"DeepErrorCodeEncrypted", [] { return TXDataScript{.Status = 500, .Body = DeepErrorCode()}; },
                     "<request> failed with status 500: Internal Server Error"},
        THostileCase{"DeepValue", [] { return TXDataScript{.Body = R"({"value":)" + Nested(65) + "}"}; },
                     "<response> (status 200) nests deeper than 64 levels"},
        THostileCase{"DeepUnreadMember",
                     [] { return TXDataScript{.Body = R"({"value":true,"AError":"","x":)" + Nested(100'000) + "}"}; },
                     "<response> (status 200) nests deeper than 64 levels"},
        THostileCase{"SmallArrays60MBInValue",
                     [] { return TXDataScript{.Body = WithArrayOf(R"({"value":)", "[[1]]", c60MB, "}")}; },
                     "<response> (status 200): \"value\" is an array, not a Boolean"},
        THostileCase{"SmallArrays60MBUnread",
                     [] {
                       return TXDataScript{
                           .Body = WithArrayOf(R"({"value":true,"x":)", "[[1]]", c60MB, R"(,"AError":""})")};
                     },
                     "true"},
        THostileCase{"ValueTwice", [] { return TXDataScript{.Body = R"({"value":false,"AError":"","value":true})"}; },
                     "<response> (status 200) holds the member \"value\" twice"},
        THostileCase{"UnreadNameTwice",
                     [] { return TXDataScript{.Body = R"({"value":true,"AError":"","x":{"a":1,"a":1}})"}; },
                     "<response> (status 200) holds a member name twice in one object"},
        THostileCase{"CodeAnArray",
                     [] { return TXDataScript{.Status = 500, .Body = R"({"error":{"code":[[1]],"message":"M"}})"}; },
                     "<request> failed with status 500: the error code is an array: M"},
        THostileCase{"MessageAnObject",
                     [] { return TXDataScript{.Status = 400, .Body = R"({"error":{"code":"E","message":{"m":[]}}})"}; },
                     "<request> failed with status 400: E: the error message is an object"},
        THostileCase{
            "Message1MB",
            [] { return TXDataScript{.Status = 500, .Error = std::make_pair("E", std::string(1'000'000, 'm'))}; },
            "<request> failed with status 500: E: " + std::string(2000, 'm') + " … (998000 more characters)"}));

// The out value is the caller's to cut: the result box does so when it shows it.
// The caller shows the server's error text and nothing else: it receives what the gate shows of it.
TEST_F(XDataEndToEnd, LongErrorTextReachesTheCallerAsTheGateShowsIt)
{
  // 1,000,000 'e' characters plus "\r\nErfolgreich" (2 + 11 characters) make 1,000,013 characters.
  // 2000 are shown, which leaves 998,013 counted, and the line break and the text after it are
  // never shown.
  FEndpoint.Script({.Result = false, .AError = std::string(1'000'000, 'e') + "\r\nErfolgreich"});
  const auto lClient = Client();
  std::string lError;
  EXPECT_FALSE(Call(*lClient, lError));
  // The bytes are the UTF-8 form of the ellipsis "…".
  EXPECT_EQ(lError, std::string(2000, 'e') + " \xE2\x80\xA6 (998013 more characters)");
}

TEST_F(XDataEndToEnd, StalledServerRunsIntoTheEnginesRequestTimeout)
{
  // The server accepts the request but does not answer until ReleaseStalls.
  FServer.Stall();
  const auto lClient = Client();
  // A reference dynamic_cast throws std::bad_cast if the engine is of another type. The 300 ms
  // timeout keeps the test short.
  dynamic_cast<TWinHttpEngine&>(lClient->HttpClient().Engine()).RequestTimeout = std::chrono::milliseconds(300);
  const std::string lMessage = Failure<EWinHttpClientException>(*lClient);
  // Releases the held answer once the client has given up, so the server can finish its work.
  FServer.ReleaseStalls();
  // Curl error 28 is libcurl's timeout error.
  EXPECT_NE(lMessage.find("curl error 28"), std::string::npos) << lMessage;
}

TEST_F(XDataEndToEnd, FileQueryWithoutBodyIsAnsweredUnderTheClientsKey)
{
  // The result is the base64 text of the four bytes checked below. ADatum comes back as a member
  // alongside it.
  FEndpoint.Script({.Result = "UEsDBA==", .Members = {{"ADatum", "2026-11-30T00:00:00.000"}}});
  const auto lClient = Client();
  TDateTime lDatum = 0;
  std::string lError;
  EXPECT_EQ(lClient->Service<IAppServerBLZ>()->GetBLZDatei(lDatum, lError), (TBytes{'P', 'K', 3, 4}));
  EXPECT_DOUBLE_EQ(lDatum, EncodeDate(2026, 11, 30));
  const TXDataReceived lReceived = FEndpoint.Received().at(0);
  // This query sends no body, yet the answer still comes back under the client's key, with no
  // marker header on the request.
  EXPECT_TRUE(lReceived.Request.Body.empty());
  EXPECT_FALSE(lReceived.Request.HasHeader("Tarvo-Encryption"));
}

TEST_F(XDataEndToEnd, EndpointTablesPointedAtTheTestServerServeTheReleaseChoice)
{
  // Points the endpoint tables at the test server for the lifetime of lEndpoints.
  TScopedXDataEndpoints lEndpoints(FServer.Origin());
  // ForceRelease is global; it is saved and set back right after the lookup, so later tests see
  // the earlier value.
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
  // A custom proxy description aimed at the test proxy with the given credentials.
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
  // The call went through a CONNECT tunnel to the server rather than directly.
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
  // The token travels inside the tunnel as a bearer Authorization header.
  EXPECT_EQ(FEndpoint.Received().at(0).Request.Header("Authorization"), "Bearer Token-123");
}

TEST_F(XDataThroughProxy, WrongOrMissingCredentialsFailNamingTheProxy)
{
  const auto lWrong = Client(xdEnrypted, Desc(FProxy.User(), "Falsches-Passwort"));
  const std::string lMessage = Failure<EWinHttpClientException>(*lWrong);
  EXPECT_EQ(lMessage.rfind("Proxy " + FProxy.Address() + " refused CONNECT to " + Target() + ": status 401", 0), 0u)
      << lMessage;
  // The refused password must never appear in the message.
  EXPECT_EQ(lMessage.find("Falsches-Passwort"), std::string::npos);

  const auto lNone = Client(xdEnrypted, Desc("", ""));
  EXPECT_EQ(Failure<EWinHttpClientException>(*lNone).rfind("Proxy " + FProxy.Address() + " refused CONNECT", 0), 0u);
  // Neither refused client reached the endpoint.
  EXPECT_TRUE(FEndpoint.Received().empty());
}

TEST_F(XDataThroughProxy, AutoFollowsHttpsProxy)
{
  // The default description takes the proxy and its credentials from https_proxy.
  FEnvironment.Set("https_proxy", "http://" + FProxy.User() + ":" + FProxy.Password() + "@" + FProxy.Address());
  const auto lClient = Client();
  std::string lError;
  EXPECT_TRUE(Call(*lClient, lError));
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(XDataThroughProxy, EnteredProxyWinsOverTheEnvironment)
{
  // The environment points at a port with no proxy and exempts 127.0.0.1. An entered proxy still
  // takes precedence over both.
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
  // A proxy without credentials, matching auto mode's lack of them.
  TTinyProxy FProxy{"", ""};
};

TEST_F(XDataAutomaticConfigurationScript, AutoGoesThroughTheProxyTheScriptNames)
{
  // The script names the proxy for the server's target.
  const TPacServer lScript(PacThroughProxyFor(Target(), FProxy.Address()));
  lScript.UseAsSystemProxy(FEnvironment);
  const auto lClient = Client();
  std::string lError;
  EXPECT_TRUE(Call(*lClient, lError));
  EXPECT_TRUE(FProxy.SawConnectTo(Target())) << FProxy.Log();
}

TEST_F(XDataAutomaticConfigurationScript, AutoGoesDirectlyWhereTheScriptSaysDirect)
{
  // The script names the proxy only for another host, so the call to the server goes directly.
  // Fetches shows that the script was read all the same.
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
  // An unclosed function does not compile. The call fails instead of going directly, and nothing
  // reaches the endpoint.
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
  // A raw POST through curl, outside the XData client, so the test controls the body's bytes
  // exactly.
  TCurlResponse Post(const TBytes& ABody)
  {
    TCurlTransfer lTransfer("POST", OperationUri());
    lTransfer.AddHeader("Content-Type", "application/json");
    lTransfer.SetBody(ABody);
    return lTransfer.Perform();
  }

  static TBytes Encrypted(const std::string& AJson, TDateTime ADay)
  {
    // Encrypts under the key of the given day, as a client of that day would.
    return AESEncrypt(TBytes(AJson.begin(), AJson.end()), GetXDataKeyOf(ADay), 0);
  }
};

TEST_F(XDataServerSide, OpensBodiesUnderTheKeysOfThreeDaysAndAnswersUnderTheSameDay)
{
  // The server accepts the keys of the day before, the same day and the day after its UTC date.
  for (const int lShift : {-1, 0, 1}) {
    const TDateTime lDay = GetUtcDate() + lShift;
    const TCurlResponse lAnswer = Post(Encrypted(R"({"ADatum":"2026-12-12T14:03:12.345"})", lDay));
    EXPECT_EQ(lAnswer.StatusCode, 200) << lShift;
    // The server answers under the key of the day whose key opened the request.
    EXPECT_EQ(*FEndpoint.Received().back().KeyDate, lDay);
    const TBytes lPlain = AESDecrypt(lAnswer.Body, GetXDataKeyOf(lDay), 0);
    // Reads the decrypted answer and asks for its "value" member.
    const TXDataValue lRead = ReadXDataAnswer(lPlain, {{"value"}}, "answer");
    EXPECT_TRUE(lRead.Member("value") && lRead.Member("value")->Boolean) << lShift;
  }
}

TEST_F(XDataServerSide, BodyThatNoDayOpensIsRefusedInPlainWithTheServersMarker)
{
  // A key three days back is outside the server's window of accepted days.
  const TCurlResponse lAnswer = Post(Encrypted(R"({"ADatum":"2026-12-12T14:03:12.345"})", GetUtcDate() - 3));
  EXPECT_EQ(lAnswer.StatusCode, 400);
  const auto lMarker = std::find_if(lAnswer.Headers.begin(), lAnswer.Headers.end(),
                                    [](const auto& AHeader) { return AHeader.first == "Tarvo-Encryption"; });
  ASSERT_NE(lMarker, lAnswer.Headers.end());
  // The refusal's marker is today's token, not that of the request's day.
  EXPECT_EQ(lMarker->second, GetEncryptionHeaderTokenOf(GetUtcDate()));
  // The refusal is plain JSON with an error object, read here for its code.
  const TXDataValue lError = *ReadXDataAnswer(lAnswer.Body, {{"error", {{"code"}}}}, "answer").Member("error");
  EXPECT_EQ(lError.Member("code")->Text, "BadRequest");
  EXPECT_FALSE(FEndpoint.Received().back().Encrypted);
}

} // namespace
