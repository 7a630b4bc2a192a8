/*
 * Holds back a test that would start within a minute of the next midnight, UTC or local, until
 * that midnight has passed.
 */
#include "tests/support/MidnightGuard.h"

#include <algorithm>
#include <ctime>
#include <iostream>
#include <thread>

using namespace std::chrono;

namespace {

system_clock::time_point NextLocalMidnight(system_clock::time_point AInstant)
{
  const std::time_t lTime = system_clock::to_time_t(AInstant);
  std::tm lLocal{};
  localtime_r(&lTime, &lLocal);
  // mktime normalises the overflowing day, so 31 January becomes 1 February.
  lLocal.tm_mday += 1;
  lLocal.tm_hour = lLocal.tm_min = lLocal.tm_sec = 0;
  lLocal.tm_isdst = -1; // the zone's rule of that day, not of today
  return system_clock::from_time_t(std::mktime(&lLocal));
}

} // namespace

std::optional<system_clock::time_point> TMidnightGuard::MidnightAhead(system_clock::time_point AInstant)
{
  // floor<days> on system_clock gives midnight UTC. Example: at 23:59:30 UTC, with local midnight
  // later, the next midnight is 30 s away, within cMargin, and is returned.
  const system_clock::time_point lUtc = floor<days>(AInstant) + days{1};
  const system_clock::time_point lNext = std::min(lUtc, NextLocalMidnight(AInstant));
  if (lNext - AInstant > cMargin)
    return std::nullopt;
  return lNext;
}

void TMidnightGuard::OnTestStart(const testing::TestInfo& ATest)
{
  // Checked again after each wait, since the other midnight may follow within the margin. The
  // extra millisecond puts the check past the midnight just waited for.
  while (const auto lMidnight = MidnightAhead(system_clock::now())) {
    std::cerr << "[ MIDNIGHT ] " << ATest.test_suite_name() << "." << ATest.name() << " waits for the new day ("
              << ceil<seconds>(*lMidnight - system_clock::now()).count() << " s)\n";
    std::this_thread::sleep_until(*lMidnight + milliseconds{1});
  }
}
