#pragma once
// Type information of the values that travel in messages: what a serializer, a registry or an array
// is told about a type, since C++ keeps no run-time description of a type's kind or properties.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class TROClass;

// Width and signedness of an integer value.
enum class TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };

// Attributes handed along with a value: a set of flags.
enum TParamAttribute : unsigned { paIsDateTime = 1u << 0 };
using TParamAttributes = unsigned;

enum class TTypeKind { tkInteger, tkInt64, tkFloat, tkUString, tkEnumeration, tkClass };

struct TTypeInfo {
  TTypeKind Kind;
  std::string Name;
  // tkEnumeration: the value names in ordinal order.
  std::vector<std::string> EnumNames = {};
  // tkClass: the class reference, when the class is a complex type or an array.
  const TROClass* ClassRef = nullptr;
};

// The value of a published property as a search compares it: an integer,
// a floating-point value (a TDateTime too), or a text (an enumeration's value name).
using TROVariant = std::variant<std::int64_t, double, std::string>;

// The type information of T. Specialised here for the scalar kinds and the byte stream; a contract
// unit specialises it for each of its enumerations (whose values then travel as their ordinals).
template <class T> const TTypeInfo& TypeInfo();

class TROBinaryMemoryStream;
template <> const TTypeInfo& TypeInfo<std::string>();
template <> const TTypeInfo& TypeInfo<std::int32_t>();
template <> const TTypeInfo& TypeInfo<std::int64_t>();
template <> const TTypeInfo& TypeInfo<bool>();
template <> const TTypeInfo& TypeInfo<double>();
template <> const TTypeInfo& TypeInfo<TROBinaryMemoryStream>();
