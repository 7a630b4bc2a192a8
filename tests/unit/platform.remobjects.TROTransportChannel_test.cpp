#include "platform/remobjects/TROTransportChannel.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TROBinMessage.h"
#include "platform/remobjects/TROEnvelope.h"

#include "tests/support/HexBytes.h"
#include "tests/support/InProcessChannel.h"

#include <gtest/gtest.h>

namespace {

const std::string cSendKey = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
const std::string cRecvKey = "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB";
const TBytes cResponseTrue = HexBytes("54 52 42 31 02 00 01");
const TBytes cException = HexBytes("54 52 42 31 03 00 01 00 00 00 45 00 02 00 00 00 4E 00 6F 00"); // "E", "No"

TBytes Text(const std::string& AText)
{
  return TBytes(AText.begin(), AText.end());
}

// A channel whose transport answers with AResponse, and a request ready to go through it.
class ChannelBase : public testing::Test {
protected:
  void Answer(TROTransportResponse AResponse) { FResponse = std::move(AResponse); }

  void UseRijndael() { FChannel.Encryption() = {TROEncryptionMethod::tetRijndael, cSendKey, cRecvKey}; }

  // Dispatches a request; on success returns the Boolean of the answer.
  bool Call()
  {
    FMessage.Initialize(FChannel, "Lib", "Service", "Operation");
    FMessage.Write("Value", std::int32_t{7});
    FMessage.Finalize();
    FChannel.Dispatch(FMessage);
    bool lResult = false;
    FMessage.Read("Result", lResult);
    return lResult;
  }

  TROTransportResponse FResponse;
  TInProcessChannel FChannel{[this](const TBytes&) { return FResponse; }};
  TROBinMessage FMessage;
};

TEST_F(ChannelBase, WithoutEncryptionSendsTheBareMessageWithItsContentType)
{
  Answer({200, "application/octet-stream", cResponseTrue});
  EXPECT_TRUE(Call());
  ASSERT_EQ(FChannel.Requests().size(), 1u);
  TROBinMessage lServerSide;
  lServerSide.ReadFromBytes(FChannel.Requests()[0]);
  EXPECT_EQ(lServerSide.MessageName(), "Operation");
  EXPECT_EQ(FChannel.ContentTypes()[0], "application/octet-stream");
}

TEST_F(ChannelBase, RijndaelSealsUnderTheSendKeyAndOpensUnderTheReceiveKey)
{
  UseRijndael();
  Answer({200, "application/octet-stream", TROEnvelope::Seal(cResponseTrue, cRecvKey)});
  EXPECT_TRUE(Call());
  const TBytes& lRequest = FChannel.Requests()[0];
  EXPECT_FALSE(TROEnvelope::Open(lRequest, cRecvKey).has_value());
  const std::optional<TBytes> lOpened = TROEnvelope::Open(lRequest, cSendKey);
  ASSERT_TRUE(lOpened.has_value());
  EXPECT_TRUE(FMessage.IsMessage(*lOpened));
}

TEST_F(ChannelBase, RijndaelWithoutSendKeySendsNothing)
{
  FChannel.Encryption() = {TROEncryptionMethod::tetRijndael, "", cRecvKey};
  EXPECT_THROW(Call(), EROEncryptionError);
  EXPECT_TRUE(FChannel.Requests().empty());
}

// Without a receive key no answer could be opened: the request must not reach the server first.
TEST_F(ChannelBase, RijndaelWithoutReceiveKeySendsNothing)
{
  FChannel.Encryption() = {TROEncryptionMethod::tetRijndael, cSendKey, ""};
  Answer({200, "", TROEnvelope::Seal(cResponseTrue, "")});
  try {
    Call();
    FAIL() << "no error raised";
  } catch (const EROEncryptionError& E) {
    EXPECT_STREQ(E.what(), "Rijndael encryption is switched on, but the channel has no receive key");
  }
  EXPECT_TRUE(FChannel.Requests().empty());
}

struct TAnswerCase {
  const char* Name;
  bool Rijndael;
  TROTransportResponse Response;
  // Empty when the call succeeds; else the exact error text.
  std::string Error;
};

// Test names and failure output show the case by its name.
void PrintTo(const TAnswerCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class AnswerHandling : public ChannelBase, public testing::WithParamInterface<TAnswerCase> {};

TEST_P(AnswerHandling, KindDecidesThenStatus)
{
  const TAnswerCase& lCase = GetParam();
  if (lCase.Rijndael)
    UseRijndael();
  Answer(lCase.Response);
  FChannel.SetTargetURL("https://user:secret@appserver1.tarvo.example:8443/TarvoAppServerISAPI6.dll/bin");
  if (lCase.Error.empty()) {
    EXPECT_TRUE(Call());
    return;
  }
  try {
    Call();
    FAIL() << "no error raised";
  } catch (const EROException& E) {
    EXPECT_EQ(std::string(E.what()), lCase.Error);
  }
}

const std::string cServer = "Server appserver1.tarvo.example:8443 ";

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerHandling,
    testing::Values(
        TAnswerCase{"Response200", false, {200, "", cResponseTrue}, ""},
        TAnswerCase{"Response500",
                    false,
                    {500, "", cResponseTrue},
                    cServer + "answered a RemObjects response with HTTP status 500"},
        TAnswerCase{"Exception200", false, {200, "", cException}, cServer + "reported E: No"},
        TAnswerCase{"Exception500", false, {500, "", cException}, cServer + "reported E: No"},
        TAnswerCase{
            "SealedException500", true, {500, "", TROEnvelope::Seal(cException, cRecvKey)}, cServer + "reported E: No"},
        TAnswerCase{"PlainText400",
                    true,
                    {400, "text/plain", Text("Could not decrypt the request\r\n")},
                    cServer + "answered HTTP 400 (text/plain) without a RemObjects message: "
                              "Could not decrypt the request"},
        TAnswerCase{
            "EmptyBody", false, {502, "", {}}, cServer + "answered HTTP 502 without a RemObjects message: empty body"},
        TAnswerCase{"HtmlPage200",
                    false,
                    {200, "text/html", Text("<html>\n<body>Proxy\tlogin</body>")},
                    cServer + "answered HTTP 200 (text/html) without a RemObjects message: "
                              "<html> <body>Proxy login</body>"},
        TAnswerCase{"LongReasonCutAt200",
                    false,
                    {503, "", Text(std::string(300, 'x'))},
                    cServer + "answered HTTP 503 without a RemObjects message: " + std::string(200, 'x') +
                        " \xE2\x80\xA6 (100 more characters)"},
        TAnswerCase{"UmlautsCountAsOneCharacter",
                    false,
                    {503, "", Text(std::string(300, 'x').insert(0, "ü"))},
                    cServer + "answered HTTP 503 without a RemObjects message: ü" + std::string(199, 'x') +
                        " \xE2\x80\xA6 (101 more characters)"},
        TAnswerCase{"HostileContentTypeIsCut",
                    false,
                    {502, "text/plain\x1B[31m" + std::string(300, 't'), Text("Bad gateway")},
                    cServer + "answered HTTP 502 (text/plain [31m" + std::string(185, 't') +
                        " \xE2\x80\xA6 (115 more characters)) without a RemObjects message: Bad gateway"},
        TAnswerCase{"NulBytesAreNoEmptyBody",
                    false,
                    {502, "", TBytes(60 * 1024 * 1024, 0)},
                    cServer + "answered HTTP 502 without a RemObjects message: (62914560 characters without "
                              "readable text)"},
        TAnswerCase{"BareMessageUnderRijndael",
                    true,
                    {200, "", cResponseTrue},
                    cServer + "answered HTTP 200 with an unencrypted RemObjects message, though the channel "
                              "encrypts with Rijndael"},
        TAnswerCase{"WrongReceiveKey",
                    true,
                    {200, "", TROEnvelope::Seal(cResponseTrue, cSendKey)},
                    "The answer of appserver1.tarvo.example:8443 (HTTP 200) could not be decrypted: "
                    "a wrong day key or a damaged answer"},
        TAnswerCase{"UnknownKind",
                    false,
                    {200, "", HexBytes("54 52 42 31 09 00")},
                    "Malformed RemObjects message: unknown message kind 9 (answer of "
                    "appserver1.tarvo.example:8443, HTTP 200)"},
        TAnswerCase{"RequestAsAnswer",
                    false,
                    {200, "", HexBytes("54 52 42 31 01 00 00 00 00 00 00 00 00 00")},
                    "Malformed RemObjects message: a request where a response belongs (answer of "
                    "appserver1.tarvo.example:8443, HTTP 200)"}),
    [](const testing::TestParamInfo<TAnswerCase>& AInfo) { return AInfo.param.Name; });

TEST_F(ChannelBase, TamperedEnvelopeGivesTheDecryptionError)
{
  UseRijndael();
  TBytes lSealed = TROEnvelope::Seal(cResponseTrue, cRecvKey);
  lSealed[lSealed.size() / 2] ^= 0x80;
  Answer({200, "", lSealed});
  EXPECT_THROW(Call(), EROEncryptionError);
}

TEST_F(ChannelBase, AnswerLargerThanAnyMessageIsRefusedBeforeItIsOpened)
{
  TBytes lBody(TROTransportChannel::cMaxAnswerSize + 1);
  std::copy(cResponseTrue.begin(), cResponseTrue.end(), lBody.begin());
  Answer({200, "", std::move(lBody)});
  EXPECT_THROW(Call(), EROTransportError);
}

TEST_F(ChannelBase, StatusErrorCarriesTheStatus)
{
  Answer({404, "text/html", Text("Not Found")});
  try {
    Call();
    FAIL() << "no error raised";
  } catch (const EROTransportError& E) {
    EXPECT_EQ(E.StatusCode(), 404);
  }
}

} // namespace
