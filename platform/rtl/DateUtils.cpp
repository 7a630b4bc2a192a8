/*
 * Converts the day-count date-time to and from calendar fields, std::chrono instants and a linear
 * millisecond count. Calendar work goes through std::chrono's civil calendar, with the day count
 * shifted by cDayZero. Arithmetic and the conversion of instants go through DateTimeToMilliseconds
 * and MillisecondsToDateTime, which split a value into whole days and an unsigned time of day, so
 * a negative value keeps its positive time fraction. Local time comes from localtime_r at whole
 * seconds, with the milliseconds added back afterwards.
 */
#include "platform/rtl/DateUtils.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <ctime>
#include <string>

using namespace std::chrono;

namespace {

// 1899-12-30 as days since 1970-01-01.
constexpr int cDayZero = -25569;

// Milliseconds between 0001-01-01 and 1899-12-30, so that the linear scale stays positive.
constexpr std::int64_t cDateDelta = 693594;

} // namespace

bool TryEncodeDate(std::uint16_t AYear, std::uint16_t AMonth, std::uint16_t ADay, TDateTime& ADate)
{
  // Years outside 1 to 9999 are rejected here; whether the month and day exist, February 29 of a
  // non-leap year included, is left to ok().
  if (AYear < 1 || AYear > 9999)
    return false;
  const year_month_day lDate{year{AYear}, month{AMonth}, day{ADay}};
  if (!lDate.ok())
    return false;
  // The result is days since 1970 minus cDayZero: 1970-01-01 gives 0 + 25569 = 25569, the value of
  // UnixDateDelta.
  ADate = static_cast<double>(sys_days{lDate}.time_since_epoch().count() - cDayZero);
  return true;
}

TDateTime EncodeDate(std::uint16_t AYear, std::uint16_t AMonth, std::uint16_t ADay)
{
  TDateTime lResult = 0;
  if (!TryEncodeDate(AYear, AMonth, ADay, lResult))
    throw EConvertError("Invalid argument to date encode: " + std::to_string(AYear) + "-" + std::to_string(AMonth) +
                        "-" + std::to_string(ADay));
  return lResult;
}

void DecodeDate(TDateTime AValue, std::uint16_t& AYear, std::uint16_t& AMonth, std::uint16_t& ADay)
{
  // trunc cuts toward zero, so -1.25 gives day -1, which is 29 December 1899, as the
  // negative-value convention requires; the fraction is ignored here.
  const auto lDays = static_cast<std::int64_t>(std::trunc(AValue));
  const year_month_day lDate{sys_days{days{lDays + cDayZero}}};
  AYear = static_cast<std::uint16_t>(static_cast<int>(lDate.year()));
  AMonth = static_cast<std::uint16_t>(static_cast<unsigned>(lDate.month()));
  ADay = static_cast<std::uint16_t>(static_cast<unsigned>(lDate.day()));
}

TDateTime EncodeTime(std::uint16_t AHour, std::uint16_t AMin, std::uint16_t ASec, std::uint16_t AMSec)
{
  if (AHour > 23 || AMin > 59 || ASec > 59 || AMSec > 999)
    throw EConvertError("Invalid argument to time encode: " + std::to_string(AHour) + ":" + std::to_string(AMin) + ":" +
                        std::to_string(ASec) + "." + std::to_string(AMSec));
  // Example: 12:00:00.000 is 43,200,000 ms, which is 0.5 day.
  const double lMs = ((AHour * 60.0 + AMin) * 60.0 + ASec) * 1000.0 + AMSec;
  return lMs / MSecsPerDay;
}

void DecodeTime(TDateTime AValue, std::uint16_t& AHour, std::uint16_t& AMin, std::uint16_t& ASec, std::uint16_t& AMSec)
{
  // fabs takes the fraction of a negative value as its positive time of day: -1.25 gives 0.25 day,
  // which is 06:00.
  auto lMs = static_cast<std::int64_t>(std::llround(std::fabs(AValue - std::trunc(AValue)) * MSecsPerDay));
  // Rounding a fraction just below one can give a full day of milliseconds, which would read as
  // hour 24; it is held at 23:59:59.999 instead.
  if (lMs >= static_cast<std::int64_t>(MSecsPerDay))
    lMs = static_cast<std::int64_t>(MSecsPerDay) - 1;
  AMSec = static_cast<std::uint16_t>(lMs % 1000);
  lMs /= 1000;
  ASec = static_cast<std::uint16_t>(lMs % 60);
  lMs /= 60;
  AMin = static_cast<std::uint16_t>(lMs % 60);
  AHour = static_cast<std::uint16_t>(lMs / 60);
}

TDateTime ComposeDateTime(TDateTime ADate, TDateTime ATime)
{
  // For a negative date the time is subtracted, so its fraction still counts forward from that
  // day: date -1 with 06:00 (0.25) gives -1.25.
  return ADate < 0 ? ADate - std::fabs(ATime) : ADate + std::fabs(ATime);
}

std::int64_t DateTimeToMilliseconds(TDateTime AValue)
{
  const double lWhole = std::trunc(AValue);
  // Example: -1.25 gives lWhole -1 and a time of 21,600,000 ms. The result is (-1 + cDateDelta)
  // days in ms plus those 21,600,000, and MillisecondsToDateTime turns it back into -1.25.
  const auto lTimeMs = static_cast<std::int64_t>(std::llround(std::fabs(AValue - lWhole) * MSecsPerDay));
  return (static_cast<std::int64_t>(lWhole) + cDateDelta) * static_cast<std::int64_t>(MSecsPerDay) + lTimeMs;
}

TDateTime MillisecondsToDateTime(std::int64_t AMilliseconds)
{
  const std::int64_t lPerDay = static_cast<std::int64_t>(MSecsPerDay);
  // Whole days and the remainder are split before cDateDelta is taken off, so for a non-negative
  // count the time part is the non-negative remainder.
  const std::int64_t lDays = AMilliseconds / lPerDay - cDateDelta;
  const double lTime = static_cast<double>(AMilliseconds % lPerDay) / MSecsPerDay;
  return ComposeDateTime(static_cast<double>(lDays), lTime);
}

TDateTime IncMilliSecond(TDateTime AValue, std::int64_t AMilliSeconds)
{
  return MillisecondsToDateTime(DateTimeToMilliseconds(AValue) + AMilliSeconds);
}

TDateTime IncHour(TDateTime AValue, std::int64_t AHours)
{
  // Hours are scaled to milliseconds (3,600,000 per hour), so the addition is done on the integer
  // scale and not on the fraction.
  return IncMilliSecond(AValue, AHours * 3600000);
}

TDateTime SysTimeToDateTime(system_clock::time_point AInstant)
{
  const auto lMs = duration_cast<milliseconds>(AInstant.time_since_epoch()).count();
  // This is the Unix epoch on the millisecond scale: day 25569 plus cDateDelta, times the ms in a
  // day. An instant at the epoch therefore maps to 25569.0.
  const std::int64_t lUnixZero =
      (static_cast<std::int64_t>(-cDayZero) + cDateDelta) * static_cast<std::int64_t>(MSecsPerDay);
  return MillisecondsToDateTime(lUnixZero + lMs);
}

system_clock::time_point DateTimeToSysTime(TDateTime AValue)
{
  const std::int64_t lUnixZero =
      (static_cast<std::int64_t>(-cDayZero) + cDateDelta) * static_cast<std::int64_t>(MSecsPerDay);
  return system_clock::time_point{milliseconds{DateTimeToMilliseconds(AValue) - lUnixZero}};
}

TDateTime Now()
{
  return LocalDateTimeOf(system_clock::now());
}

TDateTime LocalDateTimeOf(system_clock::time_point AInstant)
{
  // Flooring to whole seconds keeps the millisecond remainder non-negative, also for instants
  // before 1970.
  const auto lSecond = floor<seconds>(AInstant);
  const std::time_t lSeconds = system_clock::to_time_t(lSecond);
  std::tm lLocal{};
  // A failed conversion, or a year that EncodeDate cannot take, raises here before any encoding is
  // done.
  if (!localtime_r(&lSeconds, &lLocal) || lLocal.tm_year < 1 - 1900 || lLocal.tm_year > 9999 - 1900)
    throw EConvertError("Cannot convert the instant to a local date: outside the years 1 to 9999");
  const auto lMs = duration_cast<milliseconds>(AInstant - lSecond).count();
  // tm_sec can be 60 at a leap second, which EncodeTime rejects, so it is held at 59.
  return ComposeDateTime(
      EncodeDate(static_cast<std::uint16_t>(lLocal.tm_year + 1900), static_cast<std::uint16_t>(lLocal.tm_mon + 1),
                 static_cast<std::uint16_t>(lLocal.tm_mday)),
      EncodeTime(static_cast<std::uint16_t>(lLocal.tm_hour), static_cast<std::uint16_t>(lLocal.tm_min),
                 static_cast<std::uint16_t>(std::min(lLocal.tm_sec, 59)), static_cast<std::uint16_t>(lMs)));
}
