/*
 * Looks up headers in a THeaderList by name without regard to case, walking the list in order on
 * each call.
 */
#include "platform/rtl/HeaderList.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

THeaderList::const_iterator FindHeader(const THeaderList& AHeaders, std::string_view AName)
{
  // The first match wins; later headers of the same name are ignored.
  return std::find_if(AHeaders.begin(), AHeaders.end(),
                      [&](const auto& AHeader) { return SameTextIgnoringCase(AHeader.first, AName); });
}

std::string HeaderValue(const THeaderList& AHeaders, std::string_view AName)
{
  const auto lHeader = FindHeader(AHeaders, AName);
  return lHeader == AHeaders.end() ? std::string() : lHeader->second;
}

std::string CombinedHeaderValue(const THeaderList& AHeaders, std::string_view AName)
{
  std::string lValue;
  bool lFound = false;
  for (const auto& [lName, lText] : AHeaders) {
    if (!SameTextIgnoringCase(lName, AName))
      continue;
    if (lFound)
      lValue += ',';
    lValue += lText;
    lFound = true;
  }
  return lValue;
}
