/*
 * Checks the text forms XData uses for date-times and bytes: date-times written with exactly three
 * fraction digits and read back with up to seven, and padded Base64 decoded and encoded.
 */
#include "platform/rtl/DateUtils.h"
#include "platform/xdata/XDataJson.h"

#include <gtest/gtest.h>

namespace {

struct TDateCase {
  TDateTime Value;
  const char* Text;
};

void PrintTo(const TDateCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Text;
}

class XDataDateTimeWrite : public testing::TestWithParam<TDateCase> {};

// Writing truncates to the millisecond: 999 ms plus 0.9 ms stays ".999", and 1 ms minus 0.2 ms
// gives ".000". Day 0 is 1899-12-30, so -1.25 is day -1 at a quarter day, 06:00.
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

// Refused texts: eight fraction digits, a dot with no digits, any zone, a space for "T", February
// 30, hour 24, a date alone and an empty text. Digits past the third keep sub-milliseconds:
// ".1234567" is 123.4567 ms.
TEST_P(XDataDateTimeRead, ZeroToSevenFractionDigitsNoZone)
{
  const std::optional<TDateTime> lValue = XDataTextToDateTime(GetParam().Text);
  ASSERT_EQ(lValue.has_value(), GetParam().Valid);
  if (lValue) {
    EXPECT_NEAR(*lValue, GetParam().Value, 1e-9);
  }
}

// Half a day past midnight, 12:00.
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
  // Writing drops sub-millisecond parts, so the round trip is checked only within half a
  // millisecond.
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

// Each valid text must also be what encoding its bytes writes back. Refused: a length that is not
// a multiple of four, padding before the end, three pad characters, a space, and the URL-safe "-"
// and "_".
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
