/*
 * Small run-time helpers: integer parsing on std::from_chars, case-insensitive comparison of ASCII
 * letters only, repeated substring replacement and GUID formatting. StrToIntDef rests on
 * TryStrToInt; the others stand alone.
 */
#include "platform/rtl/SysUtils.h"

#include <charconv>
#include <cstdio>

Exception::Exception(const std::string& AMessage) : std::runtime_error(AMessage) {}

bool TryStrToInt(const std::string& AText, std::int32_t& AValue)
{
  std::int32_t lValue = 0;
  const char* lFirst = AText.data();
  const char* lLast = lFirst + AText.size();
  // from_chars takes a minus sign but no plus sign.
  if (lFirst != lLast && *lFirst == '+' && (lLast - lFirst < 2 || lFirst[1] != '-'))
    ++lFirst;
  const auto [lEnd, lError] = std::from_chars(lFirst, lLast, lValue);
  // Trailing bytes (as in "12a") or a value outside int32 fail here, and AValue is left unchanged.
  if (lError != std::errc() || lEnd != lLast)
    return false;
  AValue = lValue;
  return true;
}

std::int32_t StrToIntDef(const std::string& AText, std::int32_t ADefault)
{
  std::int32_t lValue = 0;
  return TryStrToInt(AText, lValue) ? lValue : ADefault;
}

bool SameTextIgnoringCase(std::string_view ALeft, std::string_view ARight)
{
  const auto lFolded = [](char AChar) {
    return AChar >= 'A' && AChar <= 'Z' ? static_cast<char>(AChar - 'A' + 'a') : AChar;
  };
  if (ALeft.size() != ARight.size())
    return false;
  for (std::size_t lIndex = 0; lIndex < ALeft.size(); ++lIndex)
    if (lFolded(ALeft[lIndex]) != lFolded(ARight[lIndex]))
      return false;
  return true;
}

std::string ReplaceAll(std::string AText, std::string_view AFrom, std::string_view ATo)
{
  if (AFrom.empty())
    return AText;
  // The search resumes after the inserted ATo, so its text is never searched again: replacing "a"
  // with "aa" in "aa" gives "aaaa" and stops.
  for (auto lPos = AText.find(AFrom); lPos != std::string::npos; lPos = AText.find(AFrom, lPos + ATo.size()))
    AText.replace(lPos, AFrom.size(), ATo);
  return AText;
}

std::string GUIDToString(const TGUID& AGUID)
{
  // 38 characters of braces, digits and hyphens, plus the terminating null.
  char lText[39];
  std::snprintf(lText, sizeof lText, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", AGUID.D1, AGUID.D2, AGUID.D3,
                AGUID.D4[0], AGUID.D4[1], AGUID.D4[2], AGUID.D4[3], AGUID.D4[4], AGUID.D4[5], AGUID.D4[6], AGUID.D4[7]);
  return lText;
}
