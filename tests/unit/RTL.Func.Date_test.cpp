/*
 * Tests the UTC date functions. At builds an exact UTC instant, and the functions ending in At
 * take such an instant, so their results can be checked without reading the clock. The functions
 * without At are checked against the At versions evaluated around a real clock read.
 */
#include "RTL/RTL.Func.Date.h"

#include "platform/rtl/DateUtils.h"
#include "tests/support/TimeZone.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

sys_time<milliseconds> At(int AYear, unsigned AMonth, unsigned ADay, int AHour, int AMinute)
{
  // The sum is in UTC; no time zone takes part.
  return sys_days{year{AYear} / month{AMonth} / day{ADay}} + hours{AHour} + minutes{AMinute};
}

struct TDaysBackCase {
  int Days;
  TDateTime Expected;
};

TEST(GetUtcDateDaysBack, MovesWholeUtcDays)
{
  const auto lInstant = At(2026, 3, 1, 18, 45);
  // Positive counts go back and negative ones go forward. Counts of 1 and −1 cross a month
  // boundary, and 365 lands on the same day a year earlier because no leap day lies in between.
  const TDaysBackCase lCases[] = {
      {0, EncodeDate(2026, 3, 1)},   {1, EncodeDate(2026, 2, 28)},     {-1, EncodeDate(2026, 3, 2)},
      {365, EncodeDate(2025, 3, 1)}, {-305, EncodeDate(2026, 12, 31)},
  };
  for (const auto& lCase : lCases)
    EXPECT_EQ(GetUtcDateDaysBackAt(lInstant, lCase.Days), lCase.Expected) << lCase.Days;
}

TEST(GetUtcDate, FollowsUtcNotTheLocalZone)
{
  TScopedTimeZone lZone("Asia/Tokyo");
  // The zone offset must be 9 × 3600 = 32400 seconds, or the zone data is missing and the next
  // checks would prove nothing.
  ASSERT_EQ(TScopedTimeZone::OffsetAt(0), 9 * 3600) << "zone data for Asia/Tokyo missing";
  // 00:30 local on 11 March in Tokyo is still 10 March in UTC.
  EXPECT_EQ(GetUtcDateAt(At(2026, 3, 10, 15, 30)), EncodeDate(2026, 3, 10));
  EXPECT_EQ(GetUtcDateAt(At(2026, 3, 10, 23, 59)), EncodeDate(2026, 3, 10));
  EXPECT_EQ(GetUtcDateAt(At(2026, 3, 11, 0, 0)), EncodeDate(2026, 3, 11));
}

TEST(GetUtcDate, IsTodayInUtcWithoutTime)
{
  const auto lBefore = system_clock::now();
  const TDateTime lToday = GetUtcDate();
  const auto lAfter = system_clock::now();
  // The result has no time part: it equals its own whole-number value.
  EXPECT_EQ(lToday, static_cast<double>(static_cast<long long>(lToday)));
  // Midnight may pass between the clock reads, so either bracketing instant's date is accepted.
  EXPECT_TRUE(lToday == GetUtcDateAt(lBefore) || lToday == GetUtcDateAt(lAfter));
  EXPECT_TRUE(GetUtcDateDaysBack(0) == GetUtcDateAt(lAfter) || GetUtcDateDaysBack(0) == GetUtcDateAt(lBefore));
}

} // namespace
