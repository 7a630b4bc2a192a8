#pragma once
// The run-time library's day-count date-time: days since 30 December 1899, the fraction being the
// time of day. A negative value counts its whole days back from that day and keeps a positive time of
// day in its fraction (-1.25 is 29 December 1899, 06:00), so that a date-time before 1899 that a peer
// or a file holds reads as the day and time it was written for.

#include "platform/rtl/Types.h"

#include <chrono>
#include <cstdint>

// 1970-01-01 as a day count.
inline constexpr double UnixDateDelta = 25569.0;
inline constexpr double MSecsPerDay = 86400000.0;

bool TryEncodeDate(std::uint16_t AYear, std::uint16_t AMonth, std::uint16_t ADay, TDateTime& ADate);
// Raises EConvertError for a day that does not exist.
TDateTime EncodeDate(std::uint16_t AYear, std::uint16_t AMonth, std::uint16_t ADay);
void DecodeDate(TDateTime AValue, std::uint16_t& AYear, std::uint16_t& AMonth, std::uint16_t& ADay);

// Raises EConvertError for a time outside 00:00:00.000 to 23:59:59.999.
TDateTime EncodeTime(std::uint16_t AHour, std::uint16_t AMin, std::uint16_t ASec, std::uint16_t AMSec);
void DecodeTime(TDateTime AValue, std::uint16_t& AHour, std::uint16_t& AMin, std::uint16_t& ASec, std::uint16_t& AMSec);

// A date and a time of day joined the way the library does it, also for days before 1899-12-30.
TDateTime ComposeDateTime(TDateTime ADate, TDateTime ATime);

// Milliseconds since 0001-01-01: a linear scale for exact arithmetic on date-times.
std::int64_t DateTimeToMilliseconds(TDateTime AValue);
TDateTime MillisecondsToDateTime(std::int64_t AMilliseconds);

TDateTime IncHour(TDateTime AValue, std::int64_t AHours);
TDateTime IncMilliSecond(TDateTime AValue, std::int64_t AMilliSeconds);

// Calendar conversion of an instant, without any time zone: the instant's UTC date and time.
TDateTime SysTimeToDateTime(std::chrono::system_clock::time_point AInstant);
std::chrono::system_clock::time_point DateTimeToSysTime(TDateTime AValue);

// The local date and time now, from the C library's time-zone data.
TDateTime Now();

// The local date and time of an instant (milliseconds kept), from the C library's time-zone data.
// Raises EConvertError for an instant whose local date lies outside the years 1 to 9999.
TDateTime LocalDateTimeOf(std::chrono::system_clock::time_point AInstant);
