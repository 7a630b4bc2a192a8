/*
 * Tests the XData client's bank-code service against a scripted HTTP engine. The fixture wraps a
 * TScriptedHttpEngine in a THttpClient and a TXDataClient, and keeps a raw pointer to the engine
 * so tests can queue answers and read the requests. Service<IAppServerBLZ>() gives the proxy, and
 * each method posts to the base URI followed by the interface and method name. The memory tests
 * run the query in a child process under an address-space limit, and compare the reported outcome.
 */
#include "ORM/ORM.Intf.AppServer.XData.h"
#include "platform/rtl/DateUtils.h"
#include "platform/xdata/XDataClientException.h"
#include "tests/support/HostileXDataAnswer.h"
#include "tests/support/MemoryBoundedChild.h"
#include "tests/support/ScriptedHttpEngine.h"

#include <gtest/gtest.h>

namespace {

class AppServerBLZTest : public testing::Test {
protected:
  AppServerBLZTest()
  {
    auto lEngine = std::make_unique<TScriptedHttpEngine>();
    // The pointer is taken before the engine moves into the client, which then owns it.
    FEngine = lEngine.get();
    FClient = std::make_unique<TXDataClient>(std::make_unique<THttpClient>(std::move(lEngine)));
    FClient->SetUri("https://server.example/XData/AppServer");
  }

  // Each call queues one reply with the given status, an empty second field and a JSON content
  // type.
  void Answer(long AStatus, const std::string& ABody) { FEngine->Script(AStatus, "", "application/json", ABody); }

  std::string Sent() const
  {
    // Only the first request is read. at(0) throws if nothing was sent.
    const TBytes& lContent = FEngine->Requests.at(0).Content();
    return std::string(lContent.begin(), lContent.end());
  }

  TScriptedHttpEngine* FEngine;
  std::unique_ptr<TXDataClient> FClient;
};

TEST(IAppServerBLZ, CarriesItsGuid)
{
  EXPECT_EQ(GUIDToString(IAppServerBLZ::IID), "{9658661F-50DB-4235-8B10-582F0F6AC997}");
}

TEST_F(AppServerBLZTest, UpdateQuerySendsDateAndReadsResultAndError)
{
  Answer(200, R"({"value":false,"AError":"Keine Daten"})");
  std::string lError = "stale";
  const bool lResult = FClient->Service<IAppServerBLZ>()->BLZUpdateVerfuegbar(
      EncodeDate(2026, 12, 12) + EncodeTime(14, 3, 12, 345), lError);
  EXPECT_FALSE(lResult);
  EXPECT_EQ(lError, "Keine Daten");
  EXPECT_EQ(FEngine->Requests.at(0).Uri(), "https://server.example/XData/AppServer/AppServerBLZ/BLZUpdateVerfuegbar");
  EXPECT_EQ(Sent(), R"({"ADatum":"2026-12-12T14:03:12.345"})");
}

TEST_F(AppServerBLZTest, FileQuerySendsNoBodyAndReadsBytesDateAndError)
{
  // "value" is base64 text that becomes the four expected bytes. A null AError gives an empty
  // string, and ADatum replaces the initial 1.
  Answer(200, R"({"value":"UEsDBA==","ADatum":"2026-11-30T00:00:00","AError":null})");
  TDateTime lDatum = 1;
  std::string lError = "stale";
  const TBytes lFile = FClient->Service<IAppServerBLZ>()->GetBLZDatei(lDatum, lError);
  EXPECT_EQ(lFile, (TBytes{'P', 'K', 3, 4}));
  EXPECT_DOUBLE_EQ(lDatum, EncodeDate(2026, 11, 30));
  EXPECT_EQ(lError, "");
  EXPECT_EQ(FEngine->Requests.at(0).Uri(), "https://server.example/XData/AppServer/AppServerBLZ/GetBLZDatei");
  // The in-out date is not sent: the request body is empty.
  EXPECT_EQ(FEngine->Requests.at(0).ContentLength(), 0);
}

TEST_F(AppServerBLZTest, ServerErrorRaisesInsteadOfReturning)
{
  Answer(500, R"({"error":{"code":"E","message":"M"}})");
  std::string lError = "stale";
  EXPECT_THROW(FClient->Service<IAppServerBLZ>()->BLZUpdateVerfuegbar(46000, lError), EXDataOperationRequestException);
  // The out-parameter is cleared from "stale" even though the call raised.
  EXPECT_EQ(lError, "");
}

// An answer of 60 MB of small nested arrays where a Boolean belongs, read under an address-space limit
// far below what building it as a document would take.
TEST(AppServerBLZMemory, HostileAnswerOfSixtyMegabytesIsReadInBoundedMemory)
{
  // When the limit cannot be set the test is skipped instead of giving a false pass.
  if (!CanLimitAddressSpace())
    GTEST_SKIP() << "the sanitizers reserve the address space the limit would bound";
  // Both the plain and the encrypted answer path must read the hostile answer within the limit.
  for (const bool lEncrypted : {false, true}) {
    const TChildOutcome lOutcome = RunWithMemoryLimit(
        [lEncrypted] { return UpdateQueryAnsweredWith(NestedArraysAnswer(60'000'000), lEncrypted); });
    // The child must end normally with exit code 0, which shows it was not killed by the limit.
    EXPECT_TRUE(lOutcome.Ended && lOutcome.ExitCode == 0) << lOutcome.Describe();
    EXPECT_EQ(lOutcome.Message, "XData response from https://appserver.test/XData/AppServer/AppServerBLZ/"
                                "BLZUpdateVerfuegbar (status 200): \"value\" is an array, not a Boolean")
        << (lEncrypted ? "encrypted" : "plain");
  }
}

// One string of 60 MB where the error text belongs: the caller receives what the gate shows of it.
TEST(AppServerBLZMemory, ErrorTextOfSixtyMegabytesReachesTheCallerCut)
{
  if (!CanLimitAddressSpace())
    GTEST_SKIP() << "the sanitizers reserve the address space the limit would bound";
  const TChildOutcome lOutcome =
      RunWithMemoryLimit([] { return UpdateQueryAnsweredWith(LongErrorTextAnswer(60'000'000), false); });
  EXPECT_TRUE(lOutcome.Ended && lOutcome.ExitCode == 0) << lOutcome.Describe();
  // "false: " is the returned result. The text is cut at 2000 characters, and 60000000 − 2000 =
  // 59998000 are reported as the rest.
  EXPECT_EQ(lOutcome.Message, "false: " + std::string(2000, 'e') + " \xE2\x80\xA6 (59998000 more characters)");
}

} // namespace
