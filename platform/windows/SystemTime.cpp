/*
 * Splits a system_clock instant into UTC calendar fields using chrono's days, year_month_day and
 * hh_mm_ss; GetSystemTime applies it to the current instant.
 */
#include "platform/windows/SystemTime.h"

using namespace std::chrono;

TSystemTime SystemTimeOf(system_clock::time_point AInstant)
{
  // floor, not truncation, so an instant before 1970 still falls on its own day with a
  // non-negative time of day.
  const auto lDay = floor<days>(AInstant);
  const year_month_day lDate{lDay};
  const hh_mm_ss lTime{floor<milliseconds>(AInstant - lDay)};
  TSystemTime lResult;
  lResult.wYear = static_cast<std::uint16_t>(static_cast<int>(lDate.year()));
  lResult.wMonth = static_cast<std::uint16_t>(static_cast<unsigned>(lDate.month()));
  // c_encoding gives 0 for Sunday through 6 for Saturday, the range wDayOfWeek uses.
  lResult.wDayOfWeek = static_cast<std::uint16_t>(weekday{lDay}.c_encoding());
  lResult.wDay = static_cast<std::uint16_t>(static_cast<unsigned>(lDate.day()));
  lResult.wHour = static_cast<std::uint16_t>(lTime.hours().count());
  lResult.wMinute = static_cast<std::uint16_t>(lTime.minutes().count());
  lResult.wSecond = static_cast<std::uint16_t>(lTime.seconds().count());
  lResult.wMilliseconds = static_cast<std::uint16_t>(lTime.subseconds().count());
  return lResult;
}

void GetSystemTime(TSystemTime& ATime)
{
  ATime = SystemTimeOf(system_clock::now());
}
