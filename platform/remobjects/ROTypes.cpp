/*
 * Each scalar kind and the byte stream gets its description as a function-local static, so every
 * call answers the same object and a pointer to it can be kept, as the enumeration registry keeps
 * one.
 */
#include "platform/remobjects/ROTypes.h"

template <> const TTypeInfo& TypeInfo<std::string>()
{
  static const TTypeInfo lInfo{TTypeKind::tkUString, "UnicodeString"};
  return lInfo;
}

template <> const TTypeInfo& TypeInfo<std::int32_t>()
{
  static const TTypeInfo lInfo{TTypeKind::tkInteger, "Integer"};
  return lInfo;
}

template <> const TTypeInfo& TypeInfo<std::int64_t>()
{
  static const TTypeInfo lInfo{TTypeKind::tkInt64, "Int64"};
  return lInfo;
}

template <> const TTypeInfo& TypeInfo<bool>()
{
  // bool is an enumeration whose ordinals 0 and 1 name False and True.
  static const TTypeInfo lInfo{TTypeKind::tkEnumeration, "Boolean", {"False", "True"}};
  return lInfo;
}

template <> const TTypeInfo& TypeInfo<double>()
{
  static const TTypeInfo lInfo{TTypeKind::tkFloat, "Double"};
  return lInfo;
}

template <> const TTypeInfo& TypeInfo<TROBinaryMemoryStream>()
{
  static const TTypeInfo lInfo{TTypeKind::tkClass, "TROBinaryMemoryStream"};
  return lInfo;
}
