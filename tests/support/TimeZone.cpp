/*
 * Sets TZ for a scope and calls tzset so the C library re-reads it; the destructor restores the
 * old value or unsets it, then re-reads. OffsetAt takes tm_gmtoff from localtime_r.
 */
#include "tests/support/TimeZone.h"

#include <cstdlib>
#include <ctime>

TScopedTimeZone::TScopedTimeZone(const std::string& AZone)
{
  if (const char* lOld = std::getenv("TZ"))
    FPrevious = lOld;
  setenv("TZ", AZone.c_str(), 1);
  tzset();
}

TScopedTimeZone::~TScopedTimeZone()
{
  if (FPrevious)
    setenv("TZ", FPrevious->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

long TScopedTimeZone::OffsetAt(long long AUnixSeconds)
{
  const std::time_t lTime = static_cast<std::time_t>(AUnixSeconds);
  std::tm lLocal{};
  localtime_r(&lTime, &lLocal);
  return lLocal.tm_gmtoff;
}
