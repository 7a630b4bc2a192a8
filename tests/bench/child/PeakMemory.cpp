/*
 * Reads this process's peak resident memory in KiB from the VmHWM line of /proc/self/status, the
 * kernel's high-water mark of resident memory.
 */
#include "tests/bench/child/PeakMemory.h"

#include "platform/rtl/Owned.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

long PeakResidentKiB()
{
  long lPeak = 0;
  const TOwned<std::FILE, std::fclose> lStatus(std::fopen("/proc/self/status", "r"));
  char lLine[256];
  // When the file cannot be opened, or no line starts with "VmHWM:", the loop leaves lPeak at 0;
  // strtol skips the spaces before the number.
  while (lStatus && std::fgets(lLine, sizeof lLine, lStatus.get()))
    if (std::strncmp(lLine, "VmHWM:", 6) == 0)
      lPeak = std::strtol(lLine + 6, nullptr, 10);
  return lPeak;
}
