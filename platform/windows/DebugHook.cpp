/*
 * Reads the process status text and scans it line by line for TracerPid, to tell whether a tracer
 * is attached.
 */
#include "platform/windows/DebugHook.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

bool HasTracer(std::string_view AStatus)
{
  constexpr std::string_view cKey = "TracerPid:";
  for (std::size_t lLine = 0; lLine < AStatus.size();) {
    std::size_t lEnd = AStatus.find('\n', lLine);
    if (lEnd == std::string_view::npos)
      lEnd = AStatus.size();
    const std::string_view lText = AStatus.substr(lLine, lEnd - lLine);
    if (lText.starts_with(cKey)) {
      // Blanks after the key are skipped; a value that does not parse leaves lPid at 0, which
      // counts as no tracer. Example: "TracerPid:\t1234" gives true.
      const std::size_t lStart = lText.find_first_not_of(" \t", cKey.size());
      long long lPid = 0;
      if (lStart != std::string_view::npos)
        std::from_chars(lText.data() + lStart, lText.data() + lText.size(), lPid);
      return lPid != 0;
    }
    lLine = lEnd + 1;
  }
  return false;
}

std::uint8_t DebugHook()
{
  // If the file cannot be opened, the status text is empty and the result is 0.
  std::ifstream lFile("/proc/self/status");
  std::ostringstream lStatus;
  lStatus << lFile.rdbuf();
  return HasTracer(lStatus.str()) ? 1 : 0;
}
