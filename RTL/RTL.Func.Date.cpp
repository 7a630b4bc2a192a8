#include "RTL/RTL.Func.Date.h"

#include "platform/rtl/DateUtils.h"
#include "platform/windows/SystemTime.h"

TDateTime GetUtcDateAt(std::chrono::system_clock::time_point AInstant)
{
  const TSystemTime lTime = SystemTimeOf(AInstant);
  return EncodeDate(lTime.wYear, lTime.wMonth, lTime.wDay);
}

TDateTime GetUtcDateDaysBackAt(std::chrono::system_clock::time_point AInstant, std::int32_t ADays)
{
  const TDateTime lToday = GetUtcDateAt(AInstant);
  if (ADays == 0)
    return lToday;
  // The hour count is a 32-bit product, widened afterwards: a day count beyond about 89 million wraps
  // rather than reaching a date no caller could use.
  const std::int32_t lHours =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(ADays) * static_cast<std::uint32_t>(-24));
  return IncHour(lToday, static_cast<std::int64_t>(lHours));
}

TDateTime GetUtcDate()
{
  TSystemTime lTime;
  GetSystemTime(lTime);
  return EncodeDate(lTime.wYear, lTime.wMonth, lTime.wDay);
}

TDateTime GetUtcDateDaysBack(std::int32_t ADays)
{
  return GetUtcDateDaysBackAt(std::chrono::system_clock::now(), ADays);
}
