/*
 * Checks TTimeZone::GetUtcOffset on local wall-clock times in several zones, including times that
 * a clock change skips or repeats. Each case installs its zone with TScopedTimeZone, confirms
 * through ExpectZoneLoaded that the zone's data is really present, and then expects either an
 * offset in seconds east of UTC or an EInvalidLocalTime. UnixAt builds the UTC instant for the
 * load check, and Local builds the TDateTime inputs.
 */
#include "platform/rtl/TimeZone.h"

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/TimeZone.h"

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono;

namespace {

// Gives the seconds since the Unix epoch of a UTC date at a whole hour; UnixAt(1970, 1, 2, 1)
// gives 86400 + 3600 = 90000.
long long UnixAt(int AYear, unsigned AMonth, unsigned ADay, int AHour)
{
  return duration_cast<seconds>((sys_days{year{AYear} / month{AMonth} / day{ADay}} + hours{AHour}).time_since_epoch())
      .count();
}

TDateTime Local(std::uint16_t AYear, std::uint16_t AMonth, std::uint16_t ADay, std::uint16_t AHour,
                std::uint16_t AMinute)
{
  // Seconds and milliseconds are always zero, so every case is given to the minute.
  return EncodeDate(AYear, AMonth, ADay) + EncodeTime(AHour, AMinute, 0, 0);
}

struct TOffsetCase {
  const char* Zone;
  TDateTime LocalTime;
  std::optional<long> Offset; // none: the local time does not exist
};

// A zone that tzdata lacks would silently act as UTC; each zone's winter offset proves it is there.
void ExpectZoneLoaded(const char* AZone)
{
  const struct {
    const char* Zone;
    long JanuaryOffset;
  } lKnown[] = {{"UTC", 0},
                {"Europe/Berlin", 3600},
                {"Europe/Dublin", 0},
                {"America/New_York", -18000},
                {"America/Havana", -18000},
                {"America/Santiago", -10800},
                {"Pacific/Apia", 46800}};
  for (const auto& lZone : lKnown)
    if (std::string(lZone.Zone) == AZone) {
      // Measured at noon UTC on 15 January 2026. OffsetAt takes no zone, so it reads whatever zone
      // the caller installed before this call.
      EXPECT_EQ(TScopedTimeZone::OffsetAt(UnixAt(2026, 1, 15, 12)), lZone.JanuaryOffset)
          << "zone data missing: " << AZone;
      return;
    }
  // A zone missing from the table fails the test rather than passing unchecked, so a new case
  // needs an entry here as well.
  FAIL() << "no known offset for " << AZone;
}

TEST(TTimeZone, GetUtcOffsetOfLocalTimes)
{
  const TOffsetCase lCases[] = {
      {"UTC", Local(2026, 3, 10, 0, 0), 0},
      {"Europe/Berlin", Local(2026, 1, 15, 0, 0), 3600},
      {"Europe/Berlin", Local(2026, 7, 15, 0, 0), 7200},
      {"Europe/Berlin", Local(2026, 3, 29, 0, 0), 3600}, // the day of the change, before it
      {"Europe/Berlin", Local(2026, 3, 29, 2, 30), std::nullopt},
      {"Europe/Berlin", Local(2026, 10, 25, 2, 30), 3600}, // twice: standard time
      {"Europe/Dublin", Local(2026, 10, 25, 1, 30), 0},    // twice; tzdata flags winter as daylight saving
      {"America/New_York", Local(2026, 1, 15, 0, 0), -18000},
      // Cuba changes its clocks at midnight: skipped on 10 March 2024, twice on 3 November 2024.
      {"America/Havana", Local(2024, 3, 10, 0, 0), std::nullopt},
      {"America/Havana", Local(2024, 11, 3, 0, 0), -18000},
      {"America/Havana", Local(2024, 11, 3, 0, 59), -18000},
      {"America/Havana", Local(2024, 11, 3, 1, 0), -18000},
      {"America/Santiago", Local(2024, 9, 8, 0, 0), std::nullopt},
      {"Pacific/Apia", Local(2011, 12, 30, 12, 0), std::nullopt}, // the day Samoa left out
  };
  for (const auto& lCase : lCases) {
    TScopedTimeZone lZone(lCase.Zone);
    // This runs after lZone is built because the load check reads the zone currently installed.
    ExpectZoneLoaded(lCase.Zone);
    SCOPED_TRACE(std::string(lCase.Zone) + " " + std::to_string(lCase.LocalTime));
    // Offsets are in seconds east of UTC: 3600 is one hour ahead and -18000 is five hours behind.
    // A time that occurs twice gets the standard-time offset, as the Berlin and Havana cases show.
    if (lCase.Offset)
      EXPECT_EQ(TTimeZone::GetUtcOffset(lCase.LocalTime), *lCase.Offset);
    else
      EXPECT_THROW(TTimeZone::GetUtcOffset(lCase.LocalTime), EInvalidLocalTime);
  }
}

TEST(TTimeZone, SkippedTimeNamesDateAndZone)
{
  TScopedTimeZone lZone("America/Havana");
  ExpectZoneLoaded("America/Havana");
  try {
    // Midnight on this day is skipped in Havana, so the call must throw before FAIL is reached.
    TTimeZone::GetUtcOffset(Local(2024, 3, 10, 0, 0));
    FAIL() << "no error";
  } catch (const EInvalidLocalTime& AError) {
    EXPECT_STREQ(AError.what(), "Invalid local time 2024-03-10 00:00:00 in the time zone America/Havana: "
                                "a clock change skips it");
  }
}

} // namespace
