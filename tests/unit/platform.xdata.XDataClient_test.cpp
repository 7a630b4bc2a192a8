/*
 * Each test scripts one HTTP answer on a fake engine, runs an XData operation through
 * TXDataClient, then checks either the request the engine recorded or the result and exception the
 * client made of the answer. The fixture's client owns the engine, so the fixture keeps only a
 * pointer to inspect `Requests` and to script answers. A test must script an answer before it
 * invokes. Statuses 200, 201, 204 and 404 have their body read as the operation's result. Other
 * statuses raise `EXDataOperationRequestException`, whose text takes the server's error code and
 * message or else the reason phrase.
 */
#include "platform/xdata/XDataClient.h"
#include "platform/xdata/XDataClientException.h"
#include "tests/support/ScriptedHttpEngine.h"

#include <gtest/gtest.h>

namespace {

class XDataClientTest : public testing::Test {
protected:
  XDataClientTest()
  {
    // The engine is moved into `THttpClient` and that into `TXDataClient`, so `FEngine` stays
    // valid only as long as `FClient` lives.
    auto lEngine = std::make_unique<TScriptedHttpEngine>();
    FEngine = lEngine.get();
    FClient = std::make_unique<TXDataClient>(std::make_unique<THttpClient>(std::move(lEngine)));
    FClient->SetUri("https://server.example/XData/AppServer");
  }

  // The answer is given to a later request; the status, reason, content type and body all feed the
  // client's choice between result and error.
  void Script(long AStatus, std::string AReason, std::string AContentType, std::string ABody)
  {
    FEngine->Script(AStatus, std::move(AReason), std::move(AContentType), ABody);
  }

  // By default only the out parameter "AError" is named, and names not listed here are not kept in
  // the result.
  TXDataOperationResult Invoke(const std::vector<std::string>& AOutNames = {"AError"})
  {
    return FClient->InvokeOperation("IAppServerBLZ", "Op", nlohmann::json{{"A", 1}}, AOutNames);
  }

  // Not owning; the engine belongs to the HTTP client inside `FClient`.
  TScriptedHttpEngine* FEngine;
  std::unique_ptr<TXDataClient> FClient;
};

// The route is base URI, then the interface name without its leading "I", then the operation:
// "IAppServerBLZ" and "Op" give ".../AppServerBLZ/Op".
const char* const cUri = "https://server.example/XData/AppServer/AppServerBLZ/Op";

// The input object is sent as the POST body in compact form, {"A":1}, with a JSON content type.
TEST_F(XDataClientTest, OperationIsPostOfJsonObjectToServiceRoute)
{
  Script(200, "OK", "application/json", R"({"value":true})");
  Invoke();
  const THttpRequest& lRequest = FEngine->Requests.at(0);
  EXPECT_EQ(lRequest.Method(), "POST");
  EXPECT_EQ(lRequest.Uri(), cUri);
  EXPECT_EQ(lRequest.Headers().Get("Content-Type"), "application/json");
  EXPECT_EQ(std::string(lRequest.Content().begin(), lRequest.Content().end()), R"({"A":1})");
}

// A trailing slash on the base URI is not doubled in the route, and a missing input leaves the
// body empty and sends no Content-Type header.
TEST_F(XDataClientTest, OperationWithoutInputSendsNoBody)
{
  FClient->SetUri("https://server.example/XData/AppServer/");
  Script(200, "OK", "application/json", R"({"value":null})");
  FClient->InvokeOperation("IAppServerBLZ", "GetBLZDatei", std::nullopt, {});
  const THttpRequest& lRequest = FEngine->Requests.at(0);
  EXPECT_EQ(lRequest.Uri(), "https://server.example/XData/AppServer/AppServerBLZ/GetBLZDatei");
  EXPECT_EQ(lRequest.ContentLength(), 0);
  EXPECT_FALSE(lRequest.Headers().Exists("Content-Type"));
}

struct TFailureCase {
  const char* Name;
  long Status;
  const char* Reason;
  const char* ContentType;
  std::string Body;
  // For example "500: DbDown: Datenbank nicht erreichbar", or just "418" when there is no reason
  // phrase.
  const char* Message; // after "XData request <URI> failed with status "
};

void PrintTo(const TFailureCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class XDataClientFailure : public XDataClientTest, public testing::WithParamInterface<TFailureCase> {};

// The status code carried by the exception equals the scripted one in every case.
TEST_P(XDataClientFailure, OtherStatusesRaiseOperationErrorWithServerErrorOrReason)
{
  Script(GetParam().Status, GetParam().Reason, GetParam().ContentType, GetParam().Body);
  try {
    Invoke();
    FAIL() << "no error";
  } catch (const EXDataOperationRequestException& E) {
    EXPECT_EQ(std::string(E.what()),
              std::string("XData request ") + cUri + " failed with status " + GetParam().Message);
    EXPECT_EQ(E.StatusCode(), GetParam().Status);
  }
}

// The server's "code: message" is used only for a JSON content type (any case, parameters allowed)
// that holds an error object. Otherwise the reason phrase is used. A code or message that is no
// string is named by its kind, and null or empty parts are dropped. Line breaks in the code and
// reason become spaces, CRLF in the message becomes a newline plus four spaces, and tab and ESC
// become spaces. An error object nested 100 levels deep falls back to the reason.
INSTANTIATE_TEST_SUITE_P(
    Answers, XDataClientFailure,
    testing::Values(
        TFailureCase{"JsonError", 500, "Internal Server Error", "application/json",
                     R"({"error":{"code":"DbDown","message":"Datenbank nicht erreichbar"}})",
                     "500: DbDown: Datenbank nicht erreichbar"},
        TFailureCase{"JsonWithCharset", 500, "Internal Server Error", "Application/JSON; charset=utf-8",
                     R"({"error":{"code":"E","message":"M"}})", "500: E: M"},
        TFailureCase{"NoCode", 400, "Bad Request", "application/json", R"({"error":{"message":"M"}})", "400: M"},
        TFailureCase{"TextBody", 500, "Internal Server Error", "text/plain", "Kaputt", "500: Internal Server Error"},
        TFailureCase{"ErrorObjectButNotJsonType", 502, "Bad Gateway", "text/html",
                     R"({"error":{"code":"E","message":"M"}})", "502: Bad Gateway"},
        TFailureCase{"UnreadableJson", 500, "Internal Server Error", "application/json", "\x8F\x13",
                     "500: Internal Server Error"},
        TFailureCase{"JsonWithoutError", 503, "Service Unavailable", "application/json", R"({"value":true})",
                     "503: Service Unavailable"},
        TFailureCase{"NoReason", 418, "", "text/plain", "", "418"},
        TFailureCase{"Redirect", 302, "Found", "text/html", "", "302: Found"},
        TFailureCase{"CodeAnArray", 500, "Internal Server Error", "application/json",
                     R"({"error":{"code":[[["x"]]],"message":"M"}})", "500: the error code is an array: M"},
        TFailureCase{"MessageAnObject", 500, "Internal Server Error", "application/json",
                     R"({"error":{"code":"E","message":{"text":"M"}}})", "500: E: the error message is an object"},
        TFailureCase{"BothNumbers", 500, "Internal Server Error", "application/json",
                     R"({"error":{"code":12,"message":1e3}})",
                     "500: the error code is a number: the error message is a number"},
        TFailureCase{"NullsAndNothingElse", 503, "Service Unavailable", "application/json",
                     R"({"error":{"code":null,"message":""}})", "503: Service Unavailable"},
        TFailureCase{"ControlCharacters", 500, "Internal Server Error", "application/json",
                     R"({"error":{"code":"A\nB","message":"Zeile 1\r\nZeile\t2\u001b[31m"}})",
                     "500: A B: Zeile 1\n    Zeile 2 [31m"},
        TFailureCase{"ErrorObjectTooDeep", 500, "Internal Server Error", "application/json",
                     R"({"error":{"code":)" + std::string(100, '[') + std::string(100, ']') + "}}",
                     "500: Internal Server Error"},
        TFailureCase{"ReasonOnOneLine", 500, "Kaputt\r\nX-Injected: 1", "text/plain", "",
                     "500: Kaputt X-Injected: 1"}));

struct TResultCase {
  const char* Name;
  long Status;
  const char* Body;
  bool Value;
};

void PrintTo(const TResultCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class XDataClientResult : public XDataClientTest, public testing::WithParamInterface<TResultCase> {};

// Even 204 and 404 are read as a result when the body holds a value; on 204 "Value", the one
// spelling that differs in case, counts as "value".
TEST_P(XDataClientResult, FourStatusesReadTheBodyAsResult)
{
  Script(GetParam().Status, "", "application/json", GetParam().Body);
  EXPECT_EQ(Invoke().ResultAsBoolean(), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(Answers, XDataClientResult,
                         testing::Values(TResultCase{"Ok", 200, R"({"value":true,"AError":""})", true},
                                         TResultCase{"Created", 201, R"({"value":false})", false},
                                         TResultCase{"NoContentWithBody", 204, R"({"Value":true})", true},
                                         TResultCase{"NotFoundWithValue", 404, R"({"value":true})", true}));

// A 404 whose body holds only an error object is still reported with the server's code and
// message, but as the base request exception, not the operation one.
TEST_F(XDataClientTest, MissingServiceIsAnErrorNamingUriAndStatus)
{
  Script(404, "Not Found", "application/json", R"({"error":{"code":"NotFound","message":"No service"}})");
  try {
    Invoke();
    FAIL();
  } catch (const EXDataOperationRequestException&) {
    FAIL() << "404 is read as a result, not as an operation error";
  } catch (const EXDataClientRequestException& E) {
    EXPECT_EQ(std::string(E.what()),
              std::string("XData request ") + cUri + " failed with status 404: NotFound: No service");
  }
}

// An empty body, a body without "value" and a body that is no JSON each raise a response error;
// only the first message is checked.
TEST_F(XDataClientTest, AnswersWithoutResultOrJsonSayWhat)
{
  Script(204, "No Content", "application/json", "");
  EXPECT_THROW(
      {
        try {
          Invoke();
        } catch (const EXDataResponseException& E) {
          EXPECT_EQ(std::string(E.what()),
                    std::string("XData response from ") + cUri + " (status 204) holds no result");
          throw;
        }
      },
      EXDataResponseException);
  Script(200, "OK", "application/json", R"({"AError":""})");
  EXPECT_THROW(Invoke(), EXDataResponseException);
  Script(200, "OK", "application/json", "<html>");
  EXPECT_THROW(Invoke(), EXDataResponseException);
}

// "AAEC" decodes as Base64 to bytes 0, 1, 2. The out name "aerror" answers "AError" by case. A
// null or missing out string reads as "", a null date-time counts as missing, and a kind that does
// not match is reported with the member's name.
TEST_F(XDataClientTest, OutMembersAndResultKinds)
{
  Script(200, "OK", "application/json",
         R"({"value":"AAEC","aerror":null,"ADatum":"2026-12-12T12:00:00.000","Count":3})");
  const TXDataOperationResult lResult = Invoke({"AError", "Missing", "ADatum", "Count"});
  EXPECT_EQ(lResult.ResultAsBytes(), (TBytes{0, 1, 2}));
  EXPECT_EQ(lResult.OutString("AError"), "");
  EXPECT_EQ(lResult.OutString("Missing"), "");
  EXPECT_GT(lResult.OutDateTime("ADatum"), 46000);
  const std::string lWhere = std::string("XData response from ") + cUri + " (status 200): ";
  const auto lMessage = [](const auto& ARead) {
    try {
      ARead();
    } catch (const EXDataResponseException& E) {
      return std::string(E.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(lMessage([&] { lResult.ResultAsBoolean(); }), lWhere + "\"value\" is a string, not a Boolean");
  EXPECT_EQ(lMessage([&] { lResult.OutString("Count"); }), lWhere + "\"Count\" is a number, not a string");
  EXPECT_EQ(lMessage([&] { lResult.OutDateTime("Count"); }), lWhere + "\"Count\" is a number, not a date-time");
  EXPECT_EQ(lMessage([&] { lResult.OutDateTime("AError"); }), "no error") << "null is a missing date-time";
}

// "Other" is in the body but not among the names asked for, so it is not kept and asking for it
// raises a client error.
TEST_F(XDataClientTest, OnlyTheOutParametersOfTheCallAreRead)
{
  Script(200, "OK", "application/json", R"({"value":[[1],[2]],"AError":"E","Other":"O"})");
  const TXDataOperationResult lResult = Invoke({"AError"});
  EXPECT_EQ(lResult.OutString("AError"), "E");
  EXPECT_THROW(lResult.OutString("Other"), EXDataClientException);
  try {
    lResult.ResultAsBoolean();
    FAIL() << "no error";
  } catch (const EXDataResponseException& E) {
    EXPECT_EQ(std::string(E.what()),
              std::string("XData response from ") + cUri + " (status 200): \"value\" is an array, not a Boolean");
  }
}

// In the error text the code is cut to 200 characters and the message to 2000, each followed by "
// … (N more characters)": 5000 - 200 = 4800. An out value is handed over whole, all one million
// characters.
TEST_F(XDataClientTest, ServerTextsAreCutToFitAndTheOutValueIsHandedOverAsRead)
{
  const std::string lLong(1'000'000, 'm');
  Script(500, "Internal Server Error", "application/json",
         nlohmann::json{{"error", {{"code", std::string(5000, 'c')}, {"message", lLong}}}}.dump());
  try {
    Invoke();
    FAIL() << "no error";
  } catch (const EXDataOperationRequestException& E) {
    EXPECT_EQ(std::string(E.what()),
              std::string("XData request ") + cUri + " failed with status 500: " + std::string(200, 'c') +
                  " … (4800 more characters): " + std::string(2000, 'm') + " … (998000 more characters)");
  }
  Script(200, "OK", "application/json", nlohmann::json{{"value", false}, {"AError", lLong}}.dump());
  EXPECT_EQ(Invoke().OutString("AError"), lLong);
}

} // namespace
