#include "platform/windows/Environment.h"

#include "platform/rtl/SysUtils.h"

#include <cstring>
#include <optional>
#include <string_view>

#include <unistd.h>

namespace {

// Names match without regard to case, as the system's callers write them ("%systemroot%"); an
// environment may hold PATH and Path side by side, so an exact match is preferred and otherwise the
// first that matches without regard to case is taken.
std::optional<std::string> VariableValue(std::string_view AName)
{
  std::optional<std::string> lFound;
  for (char** lEntry = environ; lEntry && *lEntry; ++lEntry) {
    const std::string_view lText(*lEntry);
    const std::size_t lEquals = lText.find('=');
    if (lEquals == std::string_view::npos)
      continue;
    const std::string_view lName = lText.substr(0, lEquals);
    if (lName == AName)
      return std::string(lText.substr(lEquals + 1));
    if (!lFound && SameTextIgnoringCase(lName, AName))
      lFound = std::string(lText.substr(lEquals + 1));
  }
  return lFound;
}

std::string Expand(const std::string& ASource)
{
  std::string lResult;
  std::size_t lPos = 0;
  while (lPos < ASource.size()) {
    const std::size_t lOpen = ASource.find('%', lPos);
    const std::size_t lClose = lOpen == std::string::npos ? std::string::npos : ASource.find('%', lOpen + 1);
    if (lClose == std::string::npos) {
      lResult += ASource.substr(lPos);
      break;
    }
    lResult += ASource.substr(lPos, lOpen - lPos);
    const std::optional<std::string> lValue =
        lClose > lOpen + 1 ? VariableValue(std::string_view(ASource).substr(lOpen + 1, lClose - lOpen - 1))
                           : std::nullopt;
    if (lValue) {
      lResult += *lValue;
      lPos = lClose + 1;
    } else {
      // The closing mark may open the next name: "100% of %PATH%" expands PATH.
      lResult += ASource.substr(lOpen, lClose - lOpen);
      lPos = lClose;
    }
  }
  return lResult;
}

} // namespace

std::uint32_t ExpandEnvironmentStrings(const std::string& ASource, std::string& ADestination, std::uint32_t ASize)
{
  const std::string lExpanded = Expand(ASource);
  if (lExpanded.size() >= UINT32_MAX)
    return 0;
  const auto lNeeded = static_cast<std::uint32_t>(lExpanded.size() + 1);
  if (lNeeded <= ASize)
    ADestination = lExpanded;
  return lNeeded;
}
