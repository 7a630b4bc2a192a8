#include "platform/rtl/TimeZone.h"

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <unistd.h>

using namespace std::chrono;

namespace {

constexpr std::int64_t cSecondsPerDay = 86400;

std::int64_t OffsetAt(std::int64_t AUnixSeconds)
{
  const auto lTime = static_cast<std::time_t>(AUnixSeconds);
  std::tm lLocal{};
  localtime_r(&lTime, &lLocal);
  return lLocal.tm_gmtoff;
}

// The zone's name for error messages: TZ when set, else the target of /etc/localtime.
std::string ZoneName()
{
  if (const char* lTz = std::getenv("TZ"); lTz && *lTz)
    return *lTz == ':' ? lTz + 1 : lTz;
  char lLink[512];
  const ssize_t lLength = readlink("/etc/localtime", lLink, sizeof lLink - 1);
  if (lLength > 0) {
    const std::string lTarget(lLink, static_cast<std::size_t>(lLength));
    const auto lAt = lTarget.find("zoneinfo/");
    return lAt == std::string::npos ? lTarget : lTarget.substr(lAt + 9);
  }
  return "of this system";
}

std::string FormatLocal(TDateTime AValue)
{
  std::uint16_t lYear = 0, lMonth = 0, lDay = 0, lHour = 0, lMin = 0, lSec = 0, lMSec = 0;
  DecodeDate(AValue, lYear, lMonth, lDay);
  DecodeTime(AValue, lHour, lMin, lSec, lMSec);
  char lText[64];
  std::snprintf(lText, sizeof lText, "%04u-%02u-%02u %02u:%02u:%02u", lYear, lMonth, lDay, lHour, lMin, lSec);
  return lText;
}

} // namespace

std::int64_t TTimeZone::GetUtcOffset(TDateTime ALocalTime)
{
  // The clock reading taken as if it were UTC; the instants that show it lie within a day of it.
  // The offsets in force a day before and a day after cover every zone with at most one clock
  // change in those two days.
  const std::int64_t lReading = floor<seconds>(DateTimeToSysTime(ALocalTime)).time_since_epoch().count();
  std::optional<std::int64_t> lResult;
  for (const std::int64_t lProbe : {lReading - cSecondsPerDay, lReading, lReading + cSecondsPerDay}) {
    const std::int64_t lOffset = OffsetAt(lProbe);
    if (OffsetAt(lReading - lOffset) == lOffset && (!lResult || lOffset < *lResult))
      lResult = lOffset;
  }
  if (!lResult)
    throw EInvalidLocalTime("Invalid local time " + FormatLocal(ALocalTime) + " in the time zone " + ZoneName() +
                            ": a clock change skips it");
  return *lResult;
}
