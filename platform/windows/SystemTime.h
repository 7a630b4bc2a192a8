#pragma once
// The system clock as calendar fields of an instant (year to millisecond, and the day of the week).

#include <chrono>
#include <cstdint>

struct TSystemTime {
  std::uint16_t wYear = 0;
  std::uint16_t wMonth = 0;
  std::uint16_t wDayOfWeek = 0; // 0 = Sunday
  std::uint16_t wDay = 0;
  std::uint16_t wHour = 0;
  std::uint16_t wMinute = 0;
  std::uint16_t wSecond = 0;
  std::uint16_t wMilliseconds = 0;
};

// The UTC calendar fields of an instant.
TSystemTime SystemTimeOf(std::chrono::system_clock::time_point AInstant);

// The current time in UTC.
void GetSystemTime(TSystemTime& ATime);
