/*
 * Keeps two function-local lists: enumeration entries looked up by exact name, duplicates allowed
 * and the first one found, and value mappings kept free of case-insensitive duplicates but removed
 * by exact name. Callers change them through the registering functions and read them through
 * lookups or copies.
 */
#include "platform/remobjects/ROEnumRegistry.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

// Written at start-up and shut-down only, read on the one thread that sends messages: no lock.
namespace {

struct TEnumEntry {
  std::string Name;
  const TTypeInfo* TypeInfo;
};

// A function-local static is built on its first call, so registrations made from other units'
// start-up code find the list ready.
std::vector<TEnumEntry>& Enums()
{
  static std::vector<TEnumEntry> lEnums;
  return lEnums;
}

std::vector<TROEnumMapping>& Mappings()
{
  static std::vector<TROEnumMapping> lMappings;
  return lMappings;
}

std::vector<TEnumEntry>::iterator FindEntry(const std::string& AName)
{
  auto& lEnums = Enums();
  return std::find_if(lEnums.begin(), lEnums.end(), [&](const TEnumEntry& AEntry) { return AEntry.Name == AName; });
}

} // namespace

void RegisterROEnum(const std::string& AName, const TTypeInfo& ATypeInfo)
{
  // No duplicate test: registering "TColor" twice leaves two entries, and FindROEnum answers the
  // second only after UnregisterROEnum has removed the first.
  Enums().push_back({AName, &ATypeInfo});
}

void UnregisterROEnum(const std::string& AName)
{
  const auto lFound = FindEntry(AName);
  if (lFound != Enums().end())
    Enums().erase(lFound);
}

const TTypeInfo* FindROEnum(const std::string& AName)
{
  const auto lFound = FindEntry(AName);
  return lFound == Enums().end() ? nullptr : lFound->TypeInfo;
}

void RegisterEnumMapping(const std::string& AEnumName, const std::string& AValueName, const std::string& AMappedName)
{
  auto& lMappings = Mappings();
  // Equality ignores case in all three texts, so ("Color", "Red", "R") after ("color", "RED", "r")
  // is not added, while RemoveEnumMappings("color") would still miss the stored "Color" entry.
  const bool lPresent = std::any_of(lMappings.begin(), lMappings.end(), [&](const TROEnumMapping& AMapping) {
    return SameTextIgnoringCase(AMapping.EnumName, AEnumName) && SameTextIgnoringCase(AMapping.ValueName, AValueName) &&
           SameTextIgnoringCase(AMapping.MappedName, AMappedName);
  });
  if (!lPresent)
    lMappings.push_back({AEnumName, AValueName, AMappedName});
}

void RemoveEnumMappings(const std::string& AEnumName)
{
  std::erase_if(Mappings(), [&](const TROEnumMapping& AMapping) { return AMapping.EnumName == AEnumName; });
}

std::vector<TROEnumMapping> EnumMappings()
{
  // Returns a copy of the list, so the caller may go on iterating it while mappings are added or
  // removed.
  return Mappings();
}
