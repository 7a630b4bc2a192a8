#pragma once
// The process-wide enumeration registry and the value mappings of enumerations.

#include "platform/remobjects/ROTypes.h"

#include <string>
#include <vector>

struct TROEnumMapping {
  std::string EnumName;
  std::string ValueName;
  std::string MappedName;
};

// Adds an entry of the key and the type information (a key may be registered more than once).
void RegisterROEnum(const std::string& AName, const TTypeInfo& ATypeInfo);
// Removes the key's first entry, if there is one.
void UnregisterROEnum(const std::string& AName);
// The type information of the key's first entry (exact key); null when none.
const TTypeInfo* FindROEnum(const std::string& AName);

// Adds the mapping unless one equal to it in all three texts, without regard to case, exists.
void RegisterEnumMapping(const std::string& AEnumName, const std::string& AValueName, const std::string& AMappedName);
// Removes every mapping whose enumeration name equals AEnumName exactly, letter case included.
void RemoveEnumMappings(const std::string& AEnumName);
// The mappings in registration order.
std::vector<TROEnumMapping> EnumMappings();
