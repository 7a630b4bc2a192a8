#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/TimeZone.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

struct TDateCase {
  std::uint16_t Year, Month, Day;
  double Days;
};

TEST(DateUtils, EncodeAndDecodeKnownDays)
{
  const TDateCase lCases[] = {{1899, 12, 30, 0},    {1899, 12, 29, -1},   {1900, 1, 1, 2},         {1970, 1, 1, 25569},
                              {2022, 6, 28, 44740}, {2000, 2, 29, 36585}, {9999, 12, 31, 2958465}, {1, 1, 1, -693593}};
  for (const auto& lCase : lCases) {
    EXPECT_EQ(EncodeDate(lCase.Year, lCase.Month, lCase.Day), lCase.Days) << lCase.Year;
    std::uint16_t lYear = 0, lMonth = 0, lDay = 0;
    DecodeDate(lCase.Days, lYear, lMonth, lDay);
    EXPECT_EQ(lYear, lCase.Year);
    EXPECT_EQ(lMonth, lCase.Month);
    EXPECT_EQ(lDay, lCase.Day);
  }
}

TEST(DateUtils, InvalidDatesRaise)
{
  EXPECT_THROW(EncodeDate(2026, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(2026, 13, 1), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST(DateUtils, NegativeDaysKeepAPositiveTimeOfDay)
{
  std::uint16_t lHour = 0, lMin = 0, lSec = 0, lMSec = 0;
  DecodeTime(-1.25, lHour, lMin, lSec, lMSec);
  EXPECT_EQ(lHour, 6);
  EXPECT_EQ(IncHour(0.0, -18), -1.25);
  EXPECT_EQ(IncHour(EncodeDate(2026, 3, 1), -24), EncodeDate(2026, 2, 28));
}

TEST(DateUtils, InstantsRoundTrip)
{
  const auto lInstant = sys_days{2026y / 12 / 12} + 14h + 3min + 12s + 345ms;
  const TDateTime lValue = SysTimeToDateTime(lInstant);
  EXPECT_EQ(DateTimeToSysTime(lValue), lInstant);
  std::uint16_t lHour = 0, lMin = 0, lSec = 0, lMSec = 0;
  DecodeTime(lValue, lHour, lMin, lSec, lMSec);
  EXPECT_EQ(lHour * 10000000 + lMin * 100000 + lSec * 1000 + lMSec, 140312345);
}

TEST(DateUtils, LocalDateTimeOfKeepsMillisecondsAlsoBefore1970)
{
  {
    TScopedTimeZone lZone("Europe/Berlin");
    ASSERT_EQ(TScopedTimeZone::OffsetAt(0), 3600) << "zone data for Europe/Berlin missing";
    const auto lInstant = sys_days{2026y / 1 / 14} + 23h + 30min + 250ms;
    EXPECT_EQ(DateTimeToSysTime(LocalDateTimeOf(lInstant)), sys_days{2026y / 1 / 15} + 30min + 250ms);
  }
  TScopedTimeZone lZone("UTC");
  const auto lBefore1970 = sys_days{1969y / 12 / 31} + 23h + 59min + 59s + 500ms;
  EXPECT_EQ(DateTimeToSysTime(LocalDateTimeOf(lBefore1970)), lBefore1970);
}

} // namespace

namespace {

TEST(LocalDateTimeOf, KeepsMillisecondsAndFloorsBefore1970)
{
  // Half a second before 1970 is 23:59:59.500 of the day before, not a second later.
  const auto lInstant = system_clock::time_point{} - milliseconds{500};
  {
    TScopedTimeZone lZone("UTC");
    EXPECT_EQ(LocalDateTimeOf(lInstant), ComposeDateTime(EncodeDate(1969, 12, 31), EncodeTime(23, 59, 59, 500)));
  }
  TScopedTimeZone lZone("Asia/Tokyo");
  ASSERT_EQ(TScopedTimeZone::OffsetAt(0), 9 * 3600) << "zone data for Asia/Tokyo missing";
  EXPECT_EQ(LocalDateTimeOf(lInstant), ComposeDateTime(EncodeDate(1970, 1, 1), EncodeTime(8, 59, 59, 500)));
}

} // namespace
