/*
 * Tests the remoting proxy for the bank-code service against a scripted server dispatcher reached
 * through an in-process channel. The fixture registers the interface's proxy classes, gives the
 * dispatcher three accepted keys, and builds a compressing binary message and a channel whose
 * requests go straight to FServer.Dispatch. It hands both to FService. Each test installs a
 * handler through Answer, which the dispatcher calls with the decoded request, a response message
 * and the reply record. Calls go through InterfaceCast, which yields a proxy over the service's
 * message and channel. TearDown removes the registrations again.
 */
#include "ORM/ORM.Intf.AppServer.RO.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TFreeRORemoteService.h"
#include "platform/remobjects/TROBinMessage.h"

#include "tests/support/HexBytes.h"
#include "tests/support/InProcessChannel.h"
#include "tests/support/ROFixtures.h"
#include "tests/support/ROServerDispatcher.h"

#include <gtest/gtest.h>

namespace {

// The dispatcher accepts all three keys, and UseKey picks the one the client encrypts with; the
// tests use them only as opaque text.
const std::string cTodayKey = "5F2C8A0D3B9E47A1C6D8E0F2A4B6C8D0E2F4A6B8";
const std::string cYesterdayKey = "00112233445566778899AABBCCDDEEFF00112233";
const std::string cTomorrowKey = "FFEEDDCCBBAA99887766554433221100FFEEDDCC";

// A remote service over an in-process channel to a scripted server, built as the system builds it:
// a compressing binary message, the channel, Rijndael with the day's key on both sides.
class BLZService : public testing::Test {
protected:
  void SetUp() override
  {
    // Without this registration InterfaceCast throws EIntfCastError, as
    // AfterTheRemovalTheCastFails shows.
    ORM_Intf_AppServer_RO_Initialization();
    FServer.SetKeys({cTodayKey, cYesterdayKey, cTomorrowKey});
    auto lMessage = std::make_unique<TROBinMessage>();
    lMessage->SetUseCompression(true);
    FMessage = lMessage.get();
    // The lambda captures the fixture, so every request the channel sends is answered by FServer
    // with whatever handler is current at that moment.
    auto lChannel =
        std::make_unique<TInProcessChannel>([this](const TBytes& ARequest) { return FServer.Dispatch(ARequest); });
    FChannel = lChannel.get();
    UseKey(cTodayKey);
    FService.SetServiceName("TarvoBLZService");
    FService.SetMessage(std::move(lMessage));
    FService.SetChannel(std::move(lChannel));
  }

  void TearDown() override { ORM_Intf_AppServer_RO_Finalization(); }

  void UseKey(const std::string& AKeyText)
  {
    // The same key text goes into both key fields, with Rijndael as the method.
    FChannel->Encryption() = {TROEncryptionMethod::tetRijndael, AKeyText, AKeyText};
  }

  // FServer's lambda reads FHandler at dispatch time, so a handler set here applies to the next
  // call.
  void Answer(TROServerDispatcher::THandler AHandler) { FHandler = std::move(AHandler); }

  // The default handler writes nothing into the response.
  TROServerDispatcher::THandler FHandler = [](TROBinMessage&, TROBinMessage&, TROServerReply&) {};
  TROServerDispatcher FServer{[this](TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply& AReply) {
    FHandler(ARequest, AResponse, AReply);
  }};
  TFreeRORemoteService FService;
  TROBinMessage* FMessage = nullptr;
  TInProcessChannel* FChannel = nullptr;
  // These are the bytes that the raw-answer handlers return verbatim. They are read at dispatch
  // time, so a test can change them between calls.
  TBytes FRawAnswer;
};

TEST_F(BLZService, RequestMatchesTheDocumentedBytes)
{
  // With encryption off on both sides the request travels as plain bytes, so it can be compared
  // with the stored hex fixture.
  FChannel->Encryption() = {};
  FServer.SetKeys({});
  Answer([](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) {
    AResponse.Write("Result", true);
    AResponse.Write("AError", std::string());
  });
  // Starting from "stale" proves that the call overwrites the out-parameter with the server's
  // empty text.
  std::string lError = "stale";
  EXPECT_TRUE(InterfaceCast<ITarvoBLZService>(FService)->BLZUpdateVerfuegbar(45838.5, lError));
  EXPECT_EQ(lError, "");
  ASSERT_EQ(FChannel->Requests().size(), 1u);
  EXPECT_EQ(BytesHex(FChannel->Requests()[0]), BytesHex(HexBytes(cBLZUpdateVerfuegbarRequestHex)));
  // The library name is set on the message object but does not appear in the compared request
  // bytes.
  EXPECT_EQ(FMessage->LibraryName(), "TarvoAppServerLib") << "handed to the message, though not transmitted";
}

TEST_F(BLZService, UpdateCheckSendsTheDateAndReadsBooleanThenErrorText)
{
  TDateTime lReceived = 0;
  Answer([&](TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply&) {
    // The date is read back with paIsDateTime and must arrive unchanged, fraction included:
    // 46003.25 is a quarter day past midnight.
    ARequest.Read("Datum", lReceived, paIsDateTime);
    AResponse.Write("Result", false);
    AResponse.Write("AError", std::string("Datenbank nicht erreichbar"));
  });
  std::string lError;
  EXPECT_FALSE(InterfaceCast<ITarvoBLZService>(FService)->BLZUpdateVerfuegbar(46003.25, lError));
  EXPECT_EQ(lError, "Datenbank nicht erreichbar");
  EXPECT_EQ(lReceived, 46003.25);
  EXPECT_EQ(FServer.LastInterfaceName(), "TarvoBLZService");
  EXPECT_EQ(FServer.LastMessageName(), "BLZUpdateVerfuegbar");
}

TEST_F(BLZService, BankCodeFileWritesTheDateAndReadsItBack)
{
  TDateTime lReceived = 0;
  Answer([&](TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply&) {
    ARequest.Read("ADatum", lReceived, paIsDateTime);
    const TROBinaryMemoryStream lFile(TBytes{'B', 'L', 'Z'});
    // The result is written as a stream. ADatum is in-out: the proxy sends 45800.5 and then
    // replaces lDatum with the server's 45900.0.
    AResponse.Write("Result", &lFile);
    AResponse.Write("ADatum", 45900.0, paIsDateTime);
    AResponse.Write("AError", std::string());
  });
  TDateTime lDatum = 45800.5;
  std::string lError;
  const std::unique_ptr<TROBinaryMemoryStream> lFile =
      InterfaceCast<ITarvoBLZService>(FService)->GetBLZDatei(lDatum, lError);
  EXPECT_EQ(lReceived, 45800.5);
  EXPECT_EQ(lDatum, 45900.0);
  ASSERT_NE(lFile, nullptr);
  EXPECT_EQ(lFile->ToBytes(), (TBytes{'B', 'L', 'Z'}));
  EXPECT_EQ(FServer.LastMessageName(), "GetBLZDatei");
}

TEST_F(BLZService, BankCodeFileMarkedAbsentGivesNoObject)
{
  Answer([](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) {
    // A null stream marks the result as absent. The proxy returns nullptr instead of an empty
    // stream, and the parameters after it are still read.
    AResponse.Write("Result", static_cast<const TROBinaryMemoryStream*>(nullptr));
    AResponse.Write("ADatum", 45900.0, paIsDateTime);
    AResponse.Write("AError", std::string("Keine Datei"));
  });
  TDateTime lDatum = 45800.5;
  std::string lError;
  EXPECT_EQ(InterfaceCast<ITarvoBLZService>(FService)->GetBLZDatei(lDatum, lError), nullptr);
  EXPECT_EQ(lError, "Keine Datei");
}

TEST_F(BLZService, LargeAnswerTravelsCompressedAndSealed)
{
  // The message compresses and the channel encrypts, so 20000 characters pass through both layers
  // in each direction and must come back equal.
  const std::string lLongText(20000, 'A');
  Answer([&](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) {
    AResponse.Write("Result", true);
    AResponse.Write("AError", lLongText);
  });
  std::string lError;
  EXPECT_TRUE(InterfaceCast<ITarvoBLZService>(FService)->BLZUpdateVerfuegbar(45838.5, lError));
  EXPECT_EQ(lError, lLongText);
}

TEST_F(BLZService, ServerOpensWithTheKeyOfTheDayBeforeAndAnswersUnderIt)
{
  // The client encrypts with the previous day's key. The server finds it in its list, answers
  // under it, and the call succeeds.
  UseKey(cYesterdayKey);
  Answer([](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) {
    AResponse.Write("Result", true);
    AResponse.Write("AError", std::string());
  });
  std::string lError;
  EXPECT_TRUE(InterfaceCast<ITarvoBLZService>(FService)->BLZUpdateVerfuegbar(45838.5, lError));
}

TEST_F(BLZService, WrongDayKeyFailsWithTheServersReason)
{
  // This key is not in the server's list. The server answers HTTP 400 in plain text, and the
  // client raises a transport error carrying that status and text. RequestCount shows that exactly
  // one request reached the server.
  UseKey("0000000000000000000000000000000000000000");
  std::string lError;
  try {
    InterfaceCast<ITarvoBLZService>(FService)->BLZUpdateVerfuegbar(45838.5, lError);
    FAIL() << "no error raised";
  } catch (const EROTransportError& E) {
    EXPECT_EQ(E.StatusCode(), 400);
    EXPECT_NE(std::string(E.what()).find("HTTP 400 (text/plain; charset=utf-8) without a RemObjects message: Could "
                                         "not decrypt the request"),
              std::string::npos)
        << E.what();
  }
  EXPECT_EQ(FServer.RequestCount(), 1);
}

TEST_F(BLZService, ServerErrorReachesTheCallerAfterTheMessageIsCleanedUp)
{
  Answer([](TROBinMessage&, TROBinMessage&, TROServerReply& AReply) {
    // Status 500 plus the thrown test error make the dispatcher send a server exception. The
    // client raises it as EROServerException with the class name and the message.
    AReply.StatusCode = 500;
    throw EROTestServerError("EDatabaseError", "Keine Verbindung");
  });
  std::string lError = "stale";
  try {
    InterfaceCast<ITarvoBLZService>(FService)->BLZUpdateVerfuegbar(45838.5, lError);
    FAIL() << "no error raised";
  } catch (const EROServerException& E) {
    EXPECT_EQ(E.ServerClassName(), "EDatabaseError");
    EXPECT_EQ(E.ServerMessage(), "Keine Verbindung");
    // These checks run inside the catch, so they prove the stream was freed and the content type
    // cleared before the exception reached the caller.
    EXPECT_EQ(FMessage->Stream(), nullptr) << "the message's stream must be freed before the error arrives";
    EXPECT_EQ(FChannel->Attributes().ContentType, "") << "the message's attributes must be unset";
  }
  // The out-parameter is reset to empty even though the call raised.
  EXPECT_EQ(lError, "");
}

// The header is sound, the values are not: the error names the answer as one about the header would.
TEST_F(BLZService, MalformedValueNamesTheServerAndStatus)
{
  // "AError" is missing: the answer ends after the result.
  Answer([](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) { AResponse.Write("Result", true); });
  std::string lError;
  try {
    InterfaceCast<ITarvoBLZService>(FService)->BLZUpdateVerfuegbar(45838.5, lError);
    FAIL() << "no error raised";
  } catch (const EROInvalidMessage& E) {
    const std::string lText = E.what();
    EXPECT_TRUE(lText.starts_with("Malformed RemObjects message: \"AError\"")) << lText;
    // The error text starts with the parameter that could not be read and ends with the server and
    // the HTTP status, the same way header errors are reported.
    EXPECT_TRUE(lText.ends_with("(answer of appserver.test, HTTP 200)")) << lText;
  }
}

// A server's text of a million characters reaches the caller whole, and its error text shows a part.
TEST_F(BLZService, HugeServerMessageIsCutInTheErrorText)
{
  const std::string lHuge(1000000, 'M');
  Answer([&](TROBinMessage&, TROBinMessage&, TROServerReply& AReply) {
    AReply.StatusCode = 500;
    throw EROTestServerError("EDatabaseError", lHuge);
  });
  std::string lError;
  try {
    InterfaceCast<ITarvoBLZService>(FService)->BLZUpdateVerfuegbar(45838.5, lError);
    FAIL() << "no error raised";
  } catch (const EROServerException& E) {
    EXPECT_EQ(E.ServerMessage(), lHuge);
    // Only the first 2000 characters are shown, then an ellipsis (U+2026 in UTF-8) and the rest as
    // a count: 1000000 − 2000 = 998000. ServerMessage still holds the whole text.
    EXPECT_EQ(std::string(E.what()), "Server appserver.test reported EDatabaseError: " + std::string(2000, 'M') +
                                         " \xE2\x80\xA6 (998000 more characters)");
  }
}

TEST_F(BLZService, TransportFailureAlsoLeavesTheMessageCleanedUp)
{
  // This channel throws before any answer exists, which exercises cleanup on the transport path.
  auto lFailing = std::make_unique<TInProcessChannel>([](const TBytes&) -> TROTransportResponse {
    throw EROTransportError("Could not connect to appserver1.tarvo.example:443");
  });
  TInProcessChannel* lChannel = lFailing.get();
  FService.SetChannel(std::move(lFailing));
  std::string lError;
  EXPECT_THROW(InterfaceCast<ITarvoBLZService>(FService)->BLZUpdateVerfuegbar(45838.5, lError), EROTransportError);
  EXPECT_EQ(FMessage->Stream(), nullptr);
  EXPECT_EQ(lChannel->Attributes().ContentType, "");
  // ContentTypes records the type set while sending, and Attributes shows it unset again after the
  // failure.
  ASSERT_EQ(lChannel->ContentTypes().size(), 1u);
  EXPECT_EQ(lChannel->ContentTypes()[0], "application/octet-stream") << "set while the request was sent";
}

// A finished GetBLZDatei answer with a file of AFileSize bytes, compressed when it is large.
TBytes BankCodeFileAnswer(std::size_t AFileSize)
{
  TROBinMessage lResponse;
  lResponse.SetUseCompression(true);
  lResponse.InitializeResponse();
  // The content cycles through the byte values 0 to 250, so different sizes give different,
  // predictable files.
  TBytes lContent(AFileSize);
  for (std::size_t i = 0; i < AFileSize; ++i)
    lContent[i] = static_cast<std::uint8_t>(i % 251);
  const TROBinaryMemoryStream lFile(lContent);
  lResponse.Write("Result", &lFile);
  lResponse.Write("ADatum", 45900.0, paIsDateTime);
  lResponse.Write("AError", std::string("Kein Fehler"));
  // Finalize must come before WriteToBytes, so the bytes are a complete answer as the server would
  // send it.
  lResponse.Finalize();
  return lResponse.WriteToBytes();
}

// Calls GetBLZDatei; true when it succeeded, false when it raised an error of the remoting layer.
// Anything else (a crash, another exception) fails the test.
bool CallsThrough(TRORemoteService& AService)
{
  TDateTime lDatum = 45800.5;
  std::string lError;
  try {
    InterfaceCast<ITarvoBLZService>(AService)->GetBLZDatei(lDatum, lError);
    return true;
  } catch (const EROException&) {
    return false;
  }
}

TEST_F(BLZService, EveryTruncatedAnswerFailsWithAnErrorOfTheRemotingLayer)
{
  // Both a short file and a long one are tried, so answers are cut at every point of both kinds.
  for (const std::size_t lFileSize : {std::size_t{40}, std::size_t{20000}}) {
    const TBytes lAnswer = BankCodeFileAnswer(lFileSize);
    // RawMessage bypasses the response message. The handler reads FRawAnswer at dispatch, so each
    // loop step below sends a different prefix.
    Answer([&](TROBinMessage&, TROBinMessage&, TROServerReply& AReply) { AReply.RawMessage = FRawAnswer; });
    // Every prefix from 0 to size − 1 bytes must raise a remoting error and leave the stream
    // freed. The whole answer afterwards succeeds, which shows the prefixes failed only for being
    // short.
    for (std::size_t lLength = 0; lLength < lAnswer.size(); ++lLength) {
      FRawAnswer.assign(lAnswer.begin(), lAnswer.begin() + static_cast<std::ptrdiff_t>(lLength));
      EXPECT_FALSE(CallsThrough(FService)) << lLength << " of " << lAnswer.size() << " bytes";
      EXPECT_EQ(FMessage->Stream(), nullptr);
    }
    FRawAnswer = lAnswer;
    EXPECT_TRUE(CallsThrough(FService)) << "the whole answer of " << lAnswer.size() << " bytes";
  }
}

TEST_F(BLZService, GarbageAfterTheMagicNeverGetsPastTheErrorsOfTheRemotingLayer)
{
  std::uint32_t lSeed = 12345;
  // A linear congruential step with a fixed seed, so every run sees the same 2000 answers. Each
  // byte is taken from bits 16 to 23 of the state.
  const auto lNext = [&] {
    lSeed = lSeed * 1103515245 + 12345;
    return static_cast<std::uint8_t>(lSeed >> 16);
  };
  Answer([&](TROBinMessage&, TROBinMessage&, TROServerReply& AReply) { AReply.RawMessage = FRawAnswer; });
  for (int lRound = 0; lRound < 2000; ++lRound) {
    // The answer starts with the fixed four bytes and two small values (0–3 and 0–2), followed by
    // 0–63 bytes. Even rounds use any byte value and odd rounds only 0–2.
    FRawAnswer = {'T', 'R', 'B', '1', static_cast<std::uint8_t>(lNext() % 4), static_cast<std::uint8_t>(lNext() % 3)};
    const int lLength = lNext() % 64;
    for (int i = 0; i < lLength; ++i)
      FRawAnswer.push_back(lRound % 2 == 0 ? lNext() : static_cast<std::uint8_t>(lNext() % 3));
    // The result is ignored: only a crash or an exception from outside the remoting layer fails
    // the test.
    CallsThrough(FService);
  }
}

class BLZServiceName : public BLZService, public testing::WithParamInterface<const char*> {};

TEST_P(BLZServiceName, DoesNotChangeTheInterfaceNameOfTheRequests)
{
  // Whatever name the service holds, including an empty one, the request carries the proxy's own
  // interface name.
  FService.SetServiceName(GetParam());
  Answer([](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) {
    AResponse.Write("Result", true);
    AResponse.Write("AError", std::string());
  });
  std::string lError;
  InterfaceCast<ITarvoBLZService>(FService)->BLZUpdateVerfuegbar(45838.5, lError);
  EXPECT_EQ(FServer.LastInterfaceName(), "TarvoBLZService");
}

INSTANTIATE_TEST_SUITE_P(Names, BLZServiceName, testing::Values("", "SomeOtherService", "TarvoBLZService"));

TEST_F(BLZService, EveryCastGivesANewProxyOverTheSameMessageAndChannel)
{
  const std::shared_ptr<ITarvoBLZService> lFirst = InterfaceCast<ITarvoBLZService>(FService);
  const std::shared_ptr<ITarvoBLZService> lSecond = InterfaceCast<ITarvoBLZService>(FService);
  // Each cast builds a distinct proxy, yet both proxies point at the service's single message and
  // channel.
  EXPECT_NE(lFirst, lSecond);
  for (const auto& lService : {lFirst, lSecond}) {
    auto* lProxy = dynamic_cast<TTarvoBLZService_Proxy*>(lService.get());
    ASSERT_NE(lProxy, nullptr);
    EXPECT_EQ(&lProxy->Message(), FService.Message());
    EXPECT_EQ(&lProxy->TransportChannel(), FService.Channel());
    EXPECT_EQ(lProxy->InterfaceName(), "TarvoBLZService");
  }
}

TEST_F(BLZService, AfterTheRemovalTheCastFails)
{
  // After finalization the interface has no registered proxy class, so the cast throws.
  ORM_Intf_AppServer_RO_Finalization();
  EXPECT_THROW(InterfaceCast<ITarvoBLZService>(FService), EIntfCastError);
}

TEST_F(BLZService, TheFirstRegistrationForTheGUIDWins)
{
  class TOtherProxy : public TTarvoBLZService_Proxy {
    using TTarvoBLZService_Proxy::TTarvoBLZService_Proxy;
  };
  // The record is static, so its address stays valid after the test returns.
  static const TROProxyClass lOther{"TOtherProxy", &CreateROProxy<TOtherProxy>};
  // SetUp already registered the standard proxy. This second registration and the repeated
  // initialization must not replace that first entry, so the lookup and the created proxy remain
  // TTarvoBLZService_Proxy.
  RegisterProxyClass(ITarvoBLZService::IID, lOther);
  ORM_Intf_AppServer_RO_Initialization();
  const std::shared_ptr<ITarvoBLZService> lService = InterfaceCast<ITarvoBLZService>(FService);
  EXPECT_EQ(typeid(*lService), typeid(TTarvoBLZService_Proxy));
  EXPECT_EQ(FindProxyClass(ITarvoBLZService::IID), &TTarvoBLZService_Proxy::Class);
  // The second start-up added a second entry of each enumeration; the fixture only removes one.
  ORM_Intf_AppServer_RO_Finalization();
}

TEST_F(BLZService, ServiceWithoutChannelCannotBeCast)
{
  // Without a channel the cast itself raises, before any call is made.
  FService.SetChannel(nullptr);
  EXPECT_THROW(InterfaceCast<ITarvoBLZService>(FService), EROException);
}

TEST(BLZServiceContract, InterfaceCarriesItsGUID)
{
  // Pins the interface's IID in its braced text form.
  EXPECT_EQ(GUIDToString(ITarvoBLZService::IID), "{CC867FEA-8569-4725-B5CD-0C1730A62562}");
}

} // namespace
