#include "ORM/ORM.Func.AES.Keys.h"

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/TimeZone.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

sys_seconds At(int AYear, unsigned AMonth, unsigned ADay, int AHour, int AMinute = 0)
{
  return sys_days{year{AYear} / month{AMonth} / day{ADay}} + hours{AHour} + minutes{AMinute};
}

TEST(GetXDataValuesOf, DatedTemplates)
{
  const struct {
    TDateTime Date;
    const char* Token;
    const char* Key;
  } lCases[] = {
      {EncodeDate(2026, 3, 5), "Qm72026Tr2L3w9Kd4Hs6Vb1Nx3P5z8Yc5Gf0Ju", "Wd32026Fq8Z3n6Ry1Mk4Tj7Lc2V5h9Sb0Xg5Ep"},
      {EncodeDate(2026, 12, 24), "Qm72026Tr2L12w9Kd4Hs6Vb1Nx324Pz8Yc5Gf0Ju",
       "Wd32026Fq8Z12n6Ry1Mk4Tj7Lc224Vh9Sb0Xg5Ep"},
      // Only the calendar date of a key date counts (23:00 UTC of the day before, east of UTC).
      {EncodeDate(2026, 1, 14) + 23.0 / 24, "Qm72026Tr2L1w9Kd4Hs6Vb1Nx3P14z8Yc5Gf0Ju",
       "Wd32026Fq8Z1n6Ry1Mk4Tj7Lc2V14h9Sb0Xg5Ep"},
  };
  for (const auto& lCase : lCases) {
    EXPECT_EQ(GetEncryptionHeaderTokenOf(lCase.Date), lCase.Token);
    EXPECT_EQ(GetXDataKeyOf(lCase.Date), lCase.Key);
  }
}

struct TKeyDateCase {
  const char* Zone;
  long JanuaryOffset; // proves the zone data is there: an unknown zone acts as UTC
  sys_seconds Now;
  sys_seconds KeyDate;
  const char* Key;
};

TEST(GetKeyDateAt, IsLocalMidnightInUtc)
{
  const char* lJan14 = "Wd32026Fq8Z1n6Ry1Mk4Tj7Lc2V14h9Sb0Xg5Ep";
  const char* lJan15 = "Wd32026Fq8Z1n6Ry1Mk4Tj7Lc2V15h9Sb0Xg5Ep";
  const TKeyDateCase lCases[] = {
      {"UTC", 0, At(2026, 3, 10, 12), At(2026, 3, 10, 0), "Wd32026Fq8Z3n6Ry1Mk4Tj7Lc2V10h9Sb0Xg5Ep"},
      // East of UTC the values carry the previous calendar day all day long.
      {"Europe/Berlin", 3600, At(2026, 1, 15, 12), At(2026, 1, 14, 23), lJan14},
      {"Europe/Berlin", 3600, At(2026, 1, 14, 23, 30), At(2026, 1, 14, 23), lJan14}, // 00:30 local
      {"Europe/Berlin", 3600, At(2026, 7, 15, 12), At(2026, 7, 14, 22), "Wd32026Fq8Z7n6Ry1Mk4Tj7Lc2V14h9Sb0Xg5Ep"},
      // On the day summer time starts, midnight still had the winter offset.
      {"Europe/Berlin", 3600, At(2026, 3, 29, 12), At(2026, 3, 28, 23), "Wd32026Fq8Z3n6Ry1Mk4Tj7Lc2V28h9Sb0Xg5Ep"},
      // West of UTC they carry the local date, also once UTC has moved on.
      {"America/New_York", -18000, At(2026, 1, 15, 12), At(2026, 1, 15, 5), lJan15},
      {"America/New_York", -18000, At(2026, 1, 16, 3), At(2026, 1, 15, 5), lJan15}, // 22:00 local
      // Cuba turns its clocks back from 01:00 to 00:00 on 3 November 2024: midnight occurs twice and
      // counts with standard time (UTC-5), not daylight saving time (UTC-4).
      {"America/Havana", -18000, At(2024, 11, 3, 12), At(2024, 11, 3, 5), "Wd32024Fq8Z11n6Ry1Mk4Tj7Lc23Vh9Sb0Xg5Ep"},
  };
  for (const auto& lCase : lCases) {
    TScopedTimeZone lZone(lCase.Zone);
    ASSERT_EQ(TScopedTimeZone::OffsetAt(At(2026, 1, 15, 12).time_since_epoch().count()), lCase.JanuaryOffset)
        << "zone data missing: " << lCase.Zone;
    const TDateTime lKeyDate = GetKeyDateAt(lCase.Now);
    EXPECT_EQ(DateTimeToSysTime(lKeyDate), lCase.KeyDate) << lCase.Zone;
    EXPECT_EQ(GetXDataKeyOf(lKeyDate), lCase.Key) << lCase.Zone;
  }
}

// Cuba moves its clocks from 00:00 to 01:00 on 10 March 2024, Chile on 8 September 2024.
TEST(GetKeyDateAt, SkippedMidnightRaisesInvalidLocalTime)
{
  const struct {
    const char* Zone;
    long JanuaryOffset;
    sys_seconds Now;
    const char* Date;
  } lCases[] = {
      {"America/Havana", -18000, At(2024, 3, 10, 12), "2024-03-10"},
      {"America/Santiago", -10800, At(2024, 9, 8, 15), "2024-09-08"},
  };
  for (const auto& lCase : lCases) {
    TScopedTimeZone lZone(lCase.Zone);
    ASSERT_EQ(TScopedTimeZone::OffsetAt(At(2026, 1, 15, 12).time_since_epoch().count()), lCase.JanuaryOffset)
        << "zone data missing: " << lCase.Zone;
    try {
      GetKeyDateAt(lCase.Now);
      ADD_FAILURE() << "no error in " << lCase.Zone;
    } catch (const EInvalidLocalTime& AError) {
      EXPECT_NE(std::string(AError.what()).find(lCase.Date), std::string::npos) << AError.what();
    }
    // The day after is an ordinary day again.
    EXPECT_NO_THROW(GetKeyDateAt(lCase.Now + days{1}));
  }
}

TEST(GetXDataSendKey, TodaysValuesEqualPureFunctions)
{
  TScopedTimeZone lZone("Asia/Tokyo");
  ASSERT_EQ(TScopedTimeZone::OffsetAt(0), 9 * 3600) << "zone data for Asia/Tokyo missing";
  const auto lBefore = system_clock::now();
  const TDateTime lKeyDate = GetKeyDate();
  const std::string lToken = GetEncryptionHeaderToken();
  const std::string lSend = GetXDataSendKey();
  const std::string lRecv = GetXDataRecvKey();
  const auto lAfter = system_clock::now();
  const TDateTime lFirst = GetKeyDateAt(lBefore), lLast = GetKeyDateAt(lAfter);
  EXPECT_TRUE(lKeyDate == lFirst || lKeyDate == lLast);
  EXPECT_TRUE(lToken == GetEncryptionHeaderTokenOf(lFirst) || lToken == GetEncryptionHeaderTokenOf(lLast));
  EXPECT_TRUE(lSend == GetXDataKeyOf(lFirst) || lSend == GetXDataKeyOf(lLast));
  EXPECT_TRUE(lRecv == GetXDataKeyOf(lFirst) || lRecv == GetXDataKeyOf(lLast));
  // Tokyo is nine hours ahead: its midnight is 15:00 UTC of the day before.
  std::uint16_t lHour = 0, lMin = 0, lSec = 0, lMSec = 0;
  DecodeTime(lKeyDate, lHour, lMin, lSec, lMSec);
  EXPECT_EQ(lHour, 15);
  EXPECT_NE(lToken, lSend);
}

} // namespace
