#pragma once
// The process time zone (TZ, else the system's zone), read through the C library's time-zone data.

#include "platform/rtl/Types.h"

#include <cstdint>

class TTimeZone {
public:
  TTimeZone() = delete;

  // The UTC offset in seconds (local time minus UTC, daylight saving included) in force at a local
  // date-time. A local time that occurs twice counts with the smaller of its offsets: the standard-time
  // one, since daylight saving moves clocks forward. A local time that a clock change skips raises
  // EInvalidLocalTime naming it and the zone.
  static std::int64_t GetUtcOffset(TDateTime ALocalTime);
};
