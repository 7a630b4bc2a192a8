#include "platform/rtl/DateUtils.h"
#include "platform/xdata/XDataClientException.h"
#include "platform/xdata/XDataJson.h"

#include <gtest/gtest.h>

namespace {

TBytes Bytes(const std::string& AText)
{
  return TBytes(AText.begin(), AText.end());
}

struct TBodyCase {
  const char* Name;
  TBytes Body;
  bool Valid;
};

void PrintTo(const TBodyCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class XDataBody : public testing::TestWithParam<TBodyCase> {};

TEST_P(XDataBody, OnlyPaddingAndWhiteSpaceMayFollowTheValue)
{
  if (GetParam().Valid) {
    EXPECT_EQ(ParseXDataBody(GetParam().Body, "body").at("value"), true);
    return;
  }
  try {
    ParseXDataBody(GetParam().Body, "XData response from U (status 200)");
    FAIL() << "accepted";
  } catch (const EXDataResponseException& E) {
    EXPECT_EQ(std::string(E.what()).rfind("XData response from U (status 200) is not valid JSON (at byte ", 0), 0u);
  }
}

TBytes Padded(const std::string& AText, std::uint8_t APad, std::size_t ACount)
{
  TBytes lBytes = Bytes(AText);
  lBytes.insert(lBytes.end(), ACount, APad);
  return lBytes;
}

INSTANTIATE_TEST_SUITE_P(Bodies, XDataBody,
                         testing::Values(TBodyCase{"Plain", Bytes("{\"value\":true}"), true},
                                         TBodyCase{"Pkcs7Of2", Padded("{\"value\":true}", 2, 2), true},
                                         TBodyCase{"FullBlockOf16", Padded("{\"value\":true}", 16, 16), true},
                                         TBodyCase{"WhiteSpaceAndPadding", Padded("{\"value\":true} \r\n", 5, 5), true},
                                         TBodyCase{"ZeroBytes", Padded("{\"value\":true}", 0, 2), false},
                                         TBodyCase{"Byte17", Padded("{\"value\":true}", 17, 1), false},
                                         TBodyCase{"TextAfter", Bytes("{\"value\":true}x"), false},
                                         TBodyCase{"SecondValue", Bytes("{\"value\":true}{}"), false},
                                         TBodyCase{"Empty", {}, false},
                                         TBodyCase{"OnlyPadding", Padded("", 16, 16), false},
                                         TBodyCase{"Ciphertext", {0x8F, 0x13, 0xA0, 0x7B}, false},
                                         TBodyCase{"InvalidUtf8InString", Bytes("{\"value\":\"\xFF\"}"), false}));

// Found by fuzzing: the parser's own overflow error escaped the Exception family.
TEST(XDataBodyNumbers, NumberBeyondAnyDoubleIsAResponseError)
{
  try {
    ParseXDataBody(Bytes("{\"value\":true,\"n\":2e600}"), "XData response from U (status 200)");
    FAIL() << "accepted";
  } catch (const EXDataResponseException& E) {
    EXPECT_STREQ(E.what(), "XData response from U (status 200) holds a number out of range");
  }
}

TEST(FindXDataMember, ExactNameWinsThenAnyCase)
{
  const auto lBoth = nlohmann::json::parse(R"({"aerror":"lower","AError":"exact"})");
  EXPECT_EQ(*FindXDataMember(lBoth, "AError"), "exact");
  EXPECT_EQ(*FindXDataMember(nlohmann::json::parse(R"({"aerror":"lower"})"), "AError"), "lower");
  EXPECT_EQ(FindXDataMember(nlohmann::json::parse(R"({"AErrors":""})"), "AError"), nullptr);
  EXPECT_EQ(FindXDataMember(nlohmann::json::parse("[1]"), "AError"), nullptr);
}

struct TDateCase {
  TDateTime Value;
  const char* Text;
};

void PrintTo(const TDateCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Text;
}

class XDataDateTimeWrite : public testing::TestWithParam<TDateCase> {};

TEST_P(XDataDateTimeWrite, MillisecondsTruncated)
{
  EXPECT_EQ(XDataDateTimeToText(GetParam().Value), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, XDataDateTimeWrite,
    testing::Values(TDateCase{EncodeDate(2026, 12, 12) + EncodeTime(14, 3, 12, 345), "2026-12-12T14:03:12.345"},
                    TDateCase{EncodeDate(2026, 3, 5), "2026-03-05T00:00:00.000"},
                    TDateCase{EncodeDate(2026, 12, 31) + EncodeTime(23, 59, 59, 999) + 0.9 / MSecsPerDay,
                              "2026-12-31T23:59:59.999"},
                    TDateCase{EncodeDate(2026, 1, 1) + EncodeTime(0, 0, 0, 1) - 0.2 / MSecsPerDay,
                              "2026-01-01T00:00:00.000"},
                    TDateCase{-1.25, "1899-12-29T06:00:00.000"}));

struct TReadCase {
  const char* Text;
  bool Valid;
  TDateTime Value;
};

void PrintTo(const TReadCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Text;
}

class XDataDateTimeRead : public testing::TestWithParam<TReadCase> {};

TEST_P(XDataDateTimeRead, ZeroToSevenFractionDigitsNoZone)
{
  const std::optional<TDateTime> lValue = XDataTextToDateTime(GetParam().Text);
  ASSERT_EQ(lValue.has_value(), GetParam().Valid);
  if (lValue) {
    EXPECT_NEAR(*lValue, GetParam().Value, 1e-9);
  }
}

const TDateTime cNoon = EncodeDate(2026, 12, 12) + 0.5;

INSTANTIATE_TEST_SUITE_P(
    Texts, XDataDateTimeRead,
    testing::Values(TReadCase{"2026-12-12T12:00:00", true, cNoon},
                    TReadCase{"2026-12-12T12:00:00.5", true, cNoon + 500 / MSecsPerDay},
                    TReadCase{"2026-12-12T12:00:00.1234567", true, cNoon + 123.4567 / MSecsPerDay},
                    TReadCase{"2026-12-12T12:00:00.12345678", false, 0}, TReadCase{"2026-12-12T12:00:00.", false, 0},
                    TReadCase{"2026-12-12T12:00:00Z", false, 0}, TReadCase{"2026-12-12T12:00:00.000+01:00", false, 0},
                    TReadCase{"2026-12-12 12:00:00", false, 0}, TReadCase{"2026-02-30T12:00:00", false, 0},
                    TReadCase{"2026-12-12T24:00:00", false, 0}, TReadCase{"2026-12-12", false, 0},
                    TReadCase{"", false, 0}));

TEST(XDataDateTime, WrittenTextReadsBackToTheMillisecond)
{
  const TDateTime lValue = EncodeDate(2027, 7, 31) + EncodeTime(8, 9, 10, 11);
  EXPECT_NEAR(*XDataTextToDateTime(XDataDateTimeToText(lValue)), lValue, 0.5 / MSecsPerDay);
}

struct TBase64Case {
  const char* Text;
  std::optional<TBytes> Bytes;
};

void PrintTo(const TBase64Case& ACase, std::ostream* AStream)
{
  *AStream << '"' << ACase.Text << '"';
}

class XDataBase64 : public testing::TestWithParam<TBase64Case> {};

TEST_P(XDataBase64, DecodesPaddedBase64Only)
{
  EXPECT_EQ(XDataBase64ToBytes(GetParam().Text), GetParam().Bytes);
  if (GetParam().Bytes) {
    EXPECT_EQ(XDataBytesToBase64(*GetParam().Bytes), GetParam().Text);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, XDataBase64,
                         testing::Values(TBase64Case{"", TBytes{}}, TBase64Case{"AA==", TBytes{0}},
                                         TBase64Case{"AAE=", TBytes{0, 1}}, TBase64Case{"AAEC", TBytes{0, 1, 2}},
                                         TBase64Case{"+/8=", TBytes{0xFB, 0xFF}}, TBase64Case{"A", std::nullopt},
                                         TBase64Case{"AA=A", std::nullopt}, TBase64Case{"A===", std::nullopt},
                                         TBase64Case{"AA A", std::nullopt}, TBase64Case{"AA-_", std::nullopt}));

} // namespace
