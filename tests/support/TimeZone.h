#pragma once
// Sets the process time zone for the length of a scope (tests that depend on the local zone).

#include <optional>
#include <string>

class TScopedTimeZone {
public:
  explicit TScopedTimeZone(const std::string& AZone);
  ~TScopedTimeZone();
  TScopedTimeZone(const TScopedTimeZone&) = delete;
  TScopedTimeZone& operator=(const TScopedTimeZone&) = delete;

  // The local UTC offset in seconds at a given UNIX time, so a test can check that the zone exists
  // (the C library quietly takes an unknown zone as UTC).
  static long OffsetAt(long long AUnixSeconds);

private:
  std::optional<std::string> FPrevious;
};
