#include "tests/support/MidnightGuard.h"

#include "tests/support/TimeZone.h"

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono;

namespace {

struct TMidnightCase {
  const char* Zone;
  sys_seconds Instant;
  std::optional<sys_seconds> Expected;
};

// The guard's window: both midnights, UTC and local, and no wait a minute before either.
TEST(MidnightGuard, FindsTheNearerMidnightWithinTheMargin)
{
  const sys_days lDay = 2026y / 3 / 10;
  const sys_seconds lUtcMidnight = lDay + days{1};
  const TMidnightCase lCases[] = {
      {"UTC", lUtcMidnight - 30s, lUtcMidnight},
      {"UTC", lUtcMidnight - 60s, lUtcMidnight},
      {"UTC", lUtcMidnight - 61s, std::nullopt},
      {"UTC", lUtcMidnight, std::nullopt}, // the day has just begun
      // Tokyo (+9) reaches midnight at 15:00 UTC, long before UTC does.
      {"Asia/Tokyo", lDay + 15h - 10s, lDay + 15h},
      {"Asia/Tokyo", lUtcMidnight - 10s, lUtcMidnight},
      // Los Angeles (-7 after the change of 8 March) reaches midnight at 07:00 UTC.
      {"America/Los_Angeles", lDay + 7h - 5s, lDay + 7h},
      {"America/Los_Angeles", lDay + 12h, std::nullopt},
  };
  for (const TMidnightCase& lCase : lCases) {
    TScopedTimeZone lZone(lCase.Zone);
    const std::optional<system_clock::time_point> lMidnight = TMidnightGuard::MidnightAhead(lCase.Instant);
    EXPECT_EQ(lMidnight, lCase.Expected) << lCase.Zone << " at UNIX time " << lCase.Instant.time_since_epoch().count();
  }
}

} // namespace
