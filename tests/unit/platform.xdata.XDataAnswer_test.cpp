#include "platform/xdata/XDataAnswer.h"
#include "platform/xdata/XDataClientException.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

TBytes Bytes(const std::string& AText)
{
  return TBytes(AText.begin(), AText.end());
}

std::string Nested(std::size_t ALevels, const std::string& AInside = "")
{
  return std::string(ALevels, '[') + AInside + std::string(ALevels, ']');
}

std::string Padded(const std::string& AText, char APad, std::size_t ACount)
{
  return AText + std::string(ACount, APad);
}

const std::vector<TXDataName> cCallNames{{"value"}, {"AError"}, {"error", {{"code"}, {"message"}}}};

TXDataValue Read(const std::string& ABody, const std::vector<TXDataName>& ANames = cCallNames)
{
  return ReadXDataAnswer(Bytes(ABody), ANames, "W");
}

// What the reader says after "W ", or "read" when it reads the body.
std::string Outcome(const std::string& ABody)
{
  try {
    Read(ABody);
    return "read";
  } catch (const EXDataResponseException& E) {
    const std::string lText = E.what();
    return lText.starts_with("W ") ? lText.substr(2) : "unnamed: " + lText;
  }
}

struct TBodyCase {
  const char* Name;
  std::string Body;
  std::string Outcome;
};

void PrintTo(const TBodyCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class XDataAnswerBody : public testing::TestWithParam<TBodyCase> {};

TEST_P(XDataAnswerBody, ReadOrRefusedSayingWhy)
{
  EXPECT_EQ(Outcome(GetParam().Body), GetParam().Outcome);
  if (GetParam().Outcome == "read") {
    const TXDataValue lAnswer = Read(GetParam().Body);
    const TXDataValue* lValue = lAnswer.Member("value");
    ASSERT_NE(lValue, nullptr);
    EXPECT_EQ(lValue->Kind, TXDataKind::Boolean);
    EXPECT_TRUE(lValue->Boolean);
  }
}

const std::string cDeep64 = R"({"value":true,"x":)" + Nested(63) + "}";
const std::string cDeep65 = R"({"value":true,"x":)" + Nested(64) + "}";

INSTANTIATE_TEST_SUITE_P(
    PaddingAndTrailer, XDataAnswerBody,
    testing::Values(TBodyCase{"Plain", R"({"value":true})", "read"},
                    TBodyCase{"Pkcs7Of2", Padded(R"({"value":true})", 2, 2), "read"},
                    TBodyCase{"FullBlockOf16", Padded(R"({"value":true})", 16, 16), "read"},
                    TBodyCase{"WhiteSpaceAndPadding", Padded("{\"value\":true} \r\n", 5, 5), "read"},
                    TBodyCase{"ZeroBytes", Padded(R"({"value":true})", 0, 2), "is not valid JSON (at byte 15)"},
                    TBodyCase{"NulInside", std::string("{\"value\":true,\"x\":\"a\0b\"}", 25),
                              "is not valid JSON (at byte 21)"},
                    TBodyCase{"Byte17", Padded(R"({"value":true})", 17, 1), "is not valid JSON (at byte 15)"},
                    TBodyCase{"TextAfter", R"({"value":true}x)", "is not valid JSON (at byte 15)"},
                    TBodyCase{"SecondValue", R"({"value":true}{})", "is not valid JSON (at byte 15)"},
                    TBodyCase{"Empty", "", "is not valid JSON (at byte 1)"},
                    TBodyCase{"OnlyPadding", Padded("", 16, 16), "is not valid JSON (at byte 1)"},
                    TBodyCase{"Ciphertext", "\x8F\x13\xA0\x7B", "is not valid JSON (at byte 1)"},
                    TBodyCase{"InvalidUtf8InString", "{\"value\":\"\xFF\"}", "is not valid JSON (at byte 11)"},
                    TBodyCase{"Truncated", R"({"value":)", "is not valid JSON (at byte 10)"}));

// 64 arrays and objects inside one another are read, the root included; the 65th is refused wherever
// it is, also where nobody reads it and long before the body ends.
INSTANTIATE_TEST_SUITE_P(
    Nesting, XDataAnswerBody,
    testing::Values(TBodyCase{"Unread64", cDeep64, "read"},
                    TBodyCase{"Unread65", cDeep65, "nests deeper than 64 levels"},
                    TBodyCase{"InValue65", R"({"value":)" + Nested(64) + "}", "nests deeper than 64 levels"},
                    TBodyCase{"ErrorCode50000", R"({"error":{"code":)" + Nested(50000) + R"(,"message":"m"}})",
                              "nests deeper than 64 levels"},
                    TBodyCase{"Unclosed50000", R"({"value":true,"x":)" + std::string(50000, '['),
                              "nests deeper than 64 levels"}));

// Names are compared as JSON gives them, escapes decoded; names that differ only in case are different
// names. A name twice in one object is refused in every object, read or not.
INSTANTIATE_TEST_SUITE_P(
    Duplicates, XDataAnswerBody,
    testing::Values(
        TBodyCase{"ValueTwice", R"({"value":true,"value":false})", "holds the member \"value\" twice"},
        TBodyCase{"UnreadTwice", R"({"value":true,"x":1,"x":2})", "holds a member name twice in one object"},
        TBodyCase{"NestedTwice", R"({"value":true,"x":[{"a":1,"b":{"c":1,"c":[]}}]})",
                  "holds a member name twice in one object"},
        TBodyCase{"EscapedTwice", R"({"value":true,"a":1,"\u0061":2})", "holds a member name twice in one object"},
        TBodyCase{"ErrorCodeTwice", R"({"value":true,"error":{"code":"a","code":"b"}})",
                  "holds the member \"code\" twice"},
        TBodyCase{"SameNameInTwoObjects", R"({"value":true,"x":[{"a":1},{"a":1}],"a":{"a":1}})", "read"},
        TBodyCase{"UnreadInTwoCases", R"({"value":true,"x":1,"X":2})", "read"},
        TBodyCase{"ValueInTwoCases", R"({"Value":false,"value":true,"VALUE":false})", "read"}));

// AObjects objects inside one another, the root the first; each holds "value".
std::string NestedObjects(int AObjects)
{
  std::string lBody = R"({"value":true)";
  for (int i = 1; i < AObjects; ++i)
    lBody += R"(,"o":{"value":true)";
  return lBody + std::string(static_cast<std::size_t>(AObjects), '}');
}

TEST(XDataAnswerDepth, SixtyFourObjectsAreReadNotSixtyFive)
{
  EXPECT_EQ(Outcome(NestedObjects(64)), "read");
  EXPECT_EQ(Outcome(NestedObjects(65)), "nests deeper than 64 levels");
}

TEST(XDataAnswerNames, ExactNameWinsThenTheOneNameThatDiffersInCase)
{
  EXPECT_EQ(Read(R"({"value":true,"aerror":"lower","AError":"exact"})").Member("AError")->Text, "exact");
  EXPECT_EQ(Read(R"({"value":true,"AError":"exact","AERROR":"upper"})").Member("AError")->Text, "exact");
  EXPECT_EQ(Read(R"({"value":true,"aerror":"lower"})").Member("AError")->Text, "lower");
  EXPECT_EQ(Read(R"({"value":true,"AErrors":""})").Member("AError"), nullptr);
  EXPECT_EQ(Read(R"([{"AError":"in an array"}])").Member("AError"), nullptr);
  // Two spellings and neither exact: which one the server meant cannot be told.
  EXPECT_EQ(Outcome(R"({"value":true,"aerror":"a","AERROR":"b"})"), R"(holds "aerror" and "AERROR" but no "AError")");
  // The spellings are the server's text, and pass the gate.
  try {
    ReadXDataAnswer(Bytes(R"({"value":true,"aerror":"a","AERROR":"b"})"), cCallNames, "W",
                    TPeerTextGate("anna", "aerror"));
    FAIL() << "read";
  } catch (const EXDataResponseException& E) {
    EXPECT_STREQ(E.what(), R"(W holds "***" and "AERROR" but no "AError")");
  }
}

TEST(XDataAnswerNames, KeepsOnlyTheMembersReadAndInsideThemOnlyTheNamesRead)
{
  const TXDataValue lAnswer =
      Read(R"({"x":"unread","value":false,"error":{"Code":"C","message":"M","detail":"unread"},"AError":"E"})");
  ASSERT_EQ(lAnswer.Kind, TXDataKind::Object);
  ASSERT_EQ(lAnswer.Members.size(), 3u);
  EXPECT_EQ(lAnswer.Members[0].Name, "value");
  EXPECT_FALSE(lAnswer.Members[0].Value.Boolean);
  EXPECT_EQ(lAnswer.Member("AError")->Text, "E");
  const TXDataValue* lError = lAnswer.Member("error");
  ASSERT_EQ(lError->Members.size(), 2u);
  EXPECT_EQ(lError->Member("code")->Text, "C");
  EXPECT_EQ(lError->Member("message")->Text, "M");
  // An "error" that is no object keeps its kind only.
  EXPECT_EQ(Read(R"({"error":["code","message"]})").Member("error")->Members.size(), 0u);
}

struct TKindCase {
  const char* Json;
  TXDataKind Kind;
  const char* Name;
};

void PrintTo(const TKindCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Json;
}

class XDataAnswerKinds : public testing::TestWithParam<TKindCase> {};

TEST_P(XDataAnswerKinds, ValuesKeepTheirKindAndOnlyStringsTheirText)
{
  const TXDataValue lValue = *Read(std::string(R"({"value":)") + GetParam().Json + "}").Member("value");
  EXPECT_EQ(lValue.Kind, GetParam().Kind);
  EXPECT_EQ(XDataKindName(lValue.Kind), GetParam().Name);
  EXPECT_EQ(lValue.Text, lValue.Kind == TXDataKind::String ? "text" : "");
  EXPECT_TRUE(lValue.Members.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, XDataAnswerKinds,
                         testing::Values(TKindCase{"null", TXDataKind::Null, "null"},
                                         TKindCase{"false", TXDataKind::Boolean, "a Boolean"},
                                         TKindCase{"-12", TXDataKind::Number, "a number"},
                                         TKindCase{"18446744073709551615", TXDataKind::Number, "a number"},
                                         TKindCase{"1.5e300", TXDataKind::Number, "a number"},
                                         TKindCase{"\"text\"", TXDataKind::String, "a string"},
                                         TKindCase{"[\"text\",[1]]", TXDataKind::Array, "an array"},
                                         TKindCase{"{\"value\":\"text\"}", TXDataKind::Object, "an object"}));

// Found by fuzzing: the parser's own overflow error escaped the Exception family. Its text quotes the
// whole number, which can be the whole body: the reader's never does.
TEST(XDataAnswerNumbers, NumberBeyondAnyDoubleIsAResponseErrorThatDoesNotQuoteIt)
{
  EXPECT_EQ(Outcome(R"({"value":true,"n":2e600})"), "holds a number out of range");
  EXPECT_EQ(Outcome(R"({"value":true,"n":)" + std::string(100000, '7') + "}"), "holds a number out of range");
}

} // namespace

namespace {

const std::string cLong(70000, 'x');

// The parser reads no more than the start of a long string; the reader still refuses what is wrong with
// the body, and names the byte where it is.
INSTANTIATE_TEST_SUITE_P(
    LongStrings, XDataAnswerBody,
    testing::Values(TBodyCase{"Unread", R"({"value":true,"x":")" + cLong + R"("})", "read"},
                    TBodyCase{"TextAfter", R"({"value":true,"x":")" + cLong + R"("}x)",
                              "is not valid JSON (at byte " + std::to_string(19 + cLong.size() + 2 + 1) + ")"},
                    TBodyCase{"Unterminated", R"({"value":true,"x":")" + cLong,
                              "is not valid JSON (at byte " + std::to_string(19 + cLong.size() + 1) + ")"},
                    TBodyCase{"NameTwice", R"({"value":true,")" + cLong + R"(":1,")" + cLong + R"(":2})",
                              "holds a member name twice in one object"},
                    TBodyCase{"NamesDifferAtTheEnd", R"({"value":true,")" + cLong + R"(a":1,")" + cLong + R"(b":2})",
                              "read"},
                    TBodyCase{"InvalidUtf8InALongResult", "{\"value\":\"" + cLong + "\xFF\"}",
                              "is not valid JSON (at byte " + std::to_string(10 + cLong.size() + 1) + ")"},
                    TBodyCase{"LoneSurrogateInALongResult", R"({"value":")" + cLong + R"(\ud83d"})",
                              "is not valid JSON (at byte " + std::to_string(10 + cLong.size() + 7) + ")"}));

// A result is read whole however long, with every escape; the cut the parser sees falls between
// characters and escapes, never inside a surrogate pair.
TEST(XDataAnswerLongStrings, AResultIsReadWhole)
{
  for (const std::size_t lBefore : {65530, 65534, 65535, 65536}) {
    const std::string lRaw =
        std::string(lBefore, 'a') + R"(\ud83d\ude00\n\u00e9)" + "\xC3\xA4" + std::string(70000, 'b');
    const TXDataValue lAnswer = Read(R"({"value":")" + lRaw + R"("})");
    ASSERT_NE(lAnswer.Member("value"), nullptr);
    EXPECT_EQ(lAnswer.Member("value")->Text,
              std::string(lBefore, 'a') + "\xF0\x9F\x98\x80\n\xC3\xA9\xC3\xA4" + std::string(70000, 'b'))
        << lBefore;
  }
}

// A server's text keeps only what the gate shows of it, and the count of the rest is exact, escapes
// decoded.
TEST(XDataAnswerLongStrings, AServerTextKeepsWhatTheGateShows)
{
  const std::vector<TXDataName> lNames{{"value"}, {"AError", {}, TXDataString::PeerText}};
  const std::string lRaw = std::string(2000, 'x') + std::string(70000, 'y') + R"(pwsecret\u00e9\n\ud83d\ude00)";
  const TXDataValue lAnswer = ReadXDataAnswer(Bytes(R"({"value":false,"AError":")" + lRaw + R"("})"), lNames, "W",
                                              TPeerTextGate("anna", "pwsecret"));
  ASSERT_NE(lAnswer.Member("AError"), nullptr);
  EXPECT_EQ(lAnswer.Member("AError")->Text, std::string(2000, 'x') + " \xE2\x80\xA6 (70012 more characters)");
}

} // namespace

namespace {

// What a parse of the whole body says of it, in the reader's words.
std::string FullParseOutcome(const std::string& ABody)
{
  try {
    [[maybe_unused]] const nlohmann::json lWhole = nlohmann::json::parse(ABody);
    return "read";
  } catch (const nlohmann::json::parse_error& E) {
    return "is not valid JSON (at byte " + std::to_string(E.byte) + ")";
  }
}

// A character or escape put into a long literal where the parser reads or where it is skipped.
struct TLiteralPiece {
  const char* Name;
  std::string Bytes;
  bool Valid;
};

void PrintTo(const TLiteralPiece& APiece, std::ostream* AStream)
{
  *AStream << APiece.Name;
}

const TLiteralPiece cPieces[] = {
    {"ControlCharacter", "\x01", false},
    {"RawTab", "\t", false},
    {"UnknownEscape", "\\q", false},
    {"NonHexDigit", "\\u12G4", false},
    {"EscapeAtItsEnd", "\\u12", false},
    {"HighSurrogateThenText", "\\ud83dab", false},
    {"HighSurrogateThenOtherEscape", "\\ud83d\\n", false},
    {"HighSurrogateThenNoLowSurrogate", "\\ud83d\\u0041", false},
    {"HighSurrogateTwice", "\\ud83d\\ud83d", false},
    {"LoneLowSurrogate", "\\ude00", false},
    {"ByteFF", "\xFF", false},
    {"LoneContinuation", "\x80", false},
    {"TruncatedSequence", "\xE2\x82x", false},
    {"Overlong", "\xC0\xAF", false},
    {"OverlongOfThree", "\xE0\x80\xAF", false},
    {"EncodedSurrogate", "\xED\xA0\x80", false},
    {"AboveU10FFFF", "\xF4\x90\x80\x80", false},
    {"Escapes", R"(\"\\\/\b\f\n\r\t\u00e9)", true},
    {"MultiByteCharacters", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", true},
    {"SurrogatePair", "\\ud83d\\ude00", true},
};

// Where the long literal stands: each is read in its own way (not at all, as a name, as a peer's text,
// as a result read whole).
struct TLiteralPlace {
  const char* Name;
  std::string Before;
  std::string After;
};

void PrintTo(const TLiteralPlace& APlace, std::ostream* AStream)
{
  *AStream << APlace.Name;
}

const TLiteralPlace cPlaces[] = {
    {"UnreadMember", R"({"value":true,"x":")", R"("})"},
    {"Name", R"({"value":true,")", R"(":1})"},
    {"AError", R"({"value":true,"AError":")", R"("})"},
    {"ErrorCode", R"({"value":true,"error":{"code":")", R"(","message":"m"}})"},
    {"ErrorMessage", R"({"value":true,"error":{"code":"c","message":")", R"("}})"},
    {"Result", R"({"value":")", R"("})"},
};

const std::vector<TXDataName> cPeerTextNames{
    {"value"},
    {"AError", {}, TXDataString::PeerText},
    {"error", {{"code", {}, TXDataString::PeerLine}, {"message", {}, TXDataString::PeerText}}}};

std::string PeerTextOutcome(const std::string& ABody)
{
  try {
    ReadXDataAnswer(Bytes(ABody), cPeerTextNames, "W");
    return "read";
  } catch (const EXDataResponseException& E) {
    return std::string(E.what()).substr(2);
  }
}

class XDataAnswerLongLiteral : public testing::TestWithParam<std::tuple<TLiteralPiece, TLiteralPlace>> {};

// Wherever a piece stands in a long literal (where the parser reads, across the point where it stops
// reading, or far past it), the reader refuses the body exactly where a parse of the whole body does, and
// reads it where that one does.
TEST_P(XDataAnswerLongLiteral, RefusedAsTheWholeBodyIs)
{
  const auto& [lPiece, lPlace] = GetParam();
  for (const std::size_t lBefore : {65530, 65535, 65536, 65537, 70000}) {
    SCOPED_TRACE(lBefore);
    const std::string lBody =
        lPlace.Before + std::string(lBefore, 'x') + lPiece.Bytes + std::string(70000, 'y') + lPlace.After;
    const std::string lExpected = FullParseOutcome(lBody);
    ASSERT_EQ(lExpected == "read", lPiece.Valid) << lExpected;
    EXPECT_EQ(PeerTextOutcome(lBody), lExpected);
  }
}

INSTANTIATE_TEST_SUITE_P(PiecesAndPlaces, XDataAnswerLongLiteral,
                         testing::Combine(testing::ValuesIn(cPieces), testing::ValuesIn(cPlaces)),
                         [](const auto& AInfo) {
                           return std::string(std::get<0>(AInfo.param).Name) + "In" + std::get<1>(AInfo.param).Name;
                         });

// A long literal that the body ends in, with the piece last: the parser fails at its end or at the piece.
TEST_P(XDataAnswerLongLiteral, UnclosedIsRefusedAsTheWholeBodyIs)
{
  const auto& [lPiece, lPlace] = GetParam();
  const std::string lBody = lPlace.Before + std::string(70000, 'x') + lPiece.Bytes;
  EXPECT_EQ(PeerTextOutcome(lBody), FullParseOutcome(lBody));
}

} // namespace
