/*
 * Keeps headers in one list with one entry per name. SetValue and AddValue look a name up without
 * regard to case through Find and change that entry, adding one only when none matches.
 */
#include "platform/sparkle/HttpHeaders.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

THttpHeaders::TList::iterator THttpHeaders::Find(const std::string& AName)
{
  // The first entry whose name matches ignoring ASCII case, or end().
  return std::find_if(FHeaders.begin(), FHeaders.end(),
                      [&](const auto& AHeader) { return SameTextIgnoringCase(AHeader.first, AName); });
}

std::string THttpHeaders::Get(const std::string& AName) const
{
  // A set holds each name once: its first header is its only one.
  return HeaderValue(FHeaders, AName);
}

bool THttpHeaders::Exists(const std::string& AName) const
{
  return FindHeader(FHeaders, AName) != FHeaders.end();
}

void THttpHeaders::SetValue(const std::string& AName, const std::string& AValue)
{
  const auto lHeader = Find(AName);
  if (lHeader == FHeaders.end())
    FHeaders.emplace_back(AName, AValue);
  else
    lHeader->second = AValue;
}

void THttpHeaders::AddValue(const std::string& AName, const std::string& AValue)
{
  const auto lHeader = Find(AName);
  if (lHeader == FHeaders.end())
    FHeaders.emplace_back(AName, AValue);
  else
    lHeader->second += "," + AValue;
}

void THttpHeaders::Remove(const std::string& AName)
{
  // Erases every matching entry, not just the first.
  std::erase_if(FHeaders, [&](const auto& AHeader) { return SameTextIgnoringCase(AHeader.first, AName); });
}
