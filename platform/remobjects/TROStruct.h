#pragma once
// The complex types of a contract, each written as a table of its fields.
//
// A type derives from TROStruct<T>, declares its fields with RO_PROPERTY (a field f<Name> behind a
// getter <Name>() and a setter Set<Name>()) and lists them once, in declaration order, each with
// its position in name order (the ascending order of the wire names without regard to case):
//
//   class TDBParamDesc : public TROStruct<TDBParamDesc> {
//     RO_PROPERTY(std::string, Name)
//     RO_PROPERTY(std::int32_t, Id)
//   public:
//     static const TROClass Class;
//     static const TROFields<TDBParamDesc, 2> cFields;
//   };
//   const TROFields<TDBParamDesc, 2> TDBParamDesc::cFields =
//       ROFields<TDBParamDesc>({{RO_FIELD(TDBParamDesc, Name), 2}, {RO_FIELD(TDBParamDesc, Id), 1}});
//
// Both orders are fixed at compile time; a serializer that records strict order gets the
// declaration order after ChangeClass, every other one (the binary message's) the name order.

#include "platform/remobjects/ROValueTraits.h"
#include "platform/remobjects/TROBinaryMemoryStream.h"
#include "platform/remobjects/TROComplexType.h"
#include "platform/remobjects/TROSerializer.h"

#include "platform/rtl/SysUtils.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

// A published property of a complex type over its field f<AName>; it leaves the class in its private
// section, so the declarations after it state their access.
#define RO_PROPERTY(AType, AName)                                                                                      \
public:                                                                                                                \
  const AType& AName() const                                                                                           \
  {                                                                                                                    \
    return f##AName;                                                                                                   \
  }                                                                                                                    \
  void Set##AName(const AType& AValue)                                                                                 \
  {                                                                                                                    \
    f##AName = AValue;                                                                                                 \
  }                                                                                                                    \
                                                                                                                       \
private:                                                                                                               \
  AType f##AName{};

// The row of the field behind property AName, whose wire name is the property's name.
#define RO_FIELD(AClass, AName) ROField<&AClass::f##AName>(#AName)
#define RO_DATETIME_FIELD(AClass, AName) ROField<&AClass::f##AName, paIsDateTime>(#AName)

// One field: its wire name and what the type does with it.
template <class T> struct TROField {
  const char* Name = nullptr;
  void (*Write)(const T& AObject, TROSerializer& ASerializer, const std::string& AName) = nullptr;
  void (*Read)(T& AObject, TROSerializer& ASerializer, const std::string& AName) = nullptr;
  void (*Copy)(T& ATarget, const T& ASource) = nullptr;
  std::optional<TROVariant> (*Value)(const T& AObject) = nullptr;
};

template <class T> struct TROFieldRow {
  TROField<T> Field;
  // 1 for the first field in name order.
  std::size_t NamePosition;
};

template <class T, std::size_t N> struct TROFields {
  std::array<TROField<T>, N> Declared;
  std::array<TROField<T>, N> ByName;
};

namespace ROFieldDetail {

template <class M> struct TMember;
template <class C, class V> struct TMember<V C::*> {
  using TOwner = C;
  using TValue = V;
};

template <class V> void Copy(V& ATarget, const V& ASource)
{
  ATarget = ASource;
}

// A stream is copied into the target's own stream (created when it holds none); a source without a
// stream frees the target's: the two never share one.
inline void Copy(std::unique_ptr<TROBinaryMemoryStream>& ATarget, const std::unique_ptr<TROBinaryMemoryStream>& ASource)
{
  if (ASource == nullptr) {
    ATarget.reset();
    return;
  }
  if (ATarget == nullptr)
    ATarget = std::make_unique<TROBinaryMemoryStream>();
  ATarget->Assign(*ASource);
}

template <class V> std::optional<TROVariant> Value(const V& AValue)
{
  if constexpr (std::is_same_v<V, std::string> || std::is_floating_point_v<V>) {
    return AValue;
  } else if constexpr (std::is_integral_v<V>) {
    return static_cast<std::int64_t>(AValue);
  } else if constexpr (std::is_enum_v<V>) {
    const auto& lNames = TypeInfo<V>().EnumNames;
    const auto lOrdinal = static_cast<std::size_t>(AValue);
    if (lOrdinal < lNames.size())
      return lNames[lOrdinal];
    return static_cast<std::int64_t>(lOrdinal);
  } else {
    return std::nullopt; // an object
  }
}

} // namespace ROFieldDetail

// The field behind AMember under the wire name AName; a TDateTime field takes paIsDateTime.
template <auto AMember, TParamAttributes AAttributes = 0>
constexpr TROField<typename ROFieldDetail::TMember<decltype(AMember)>::TOwner> ROField(const char* AName)
{
  using T = typename ROFieldDetail::TMember<decltype(AMember)>::TOwner;
  using V = typename ROFieldDetail::TMember<decltype(AMember)>::TValue;
  return {AName,
          [](const T& AObject, TROSerializer& ASerializer, const std::string& AFieldName) {
            TROValueTraits<V>::Write(ASerializer, AFieldName, AObject.*AMember, AAttributes);
          },
          [](T& AObject, TROSerializer& ASerializer, const std::string& AFieldName) {
            TROValueTraits<V>::Read(ASerializer, AFieldName, AObject.*AMember, AAttributes);
          },
          [](T& ATarget, const T& ASource) { ROFieldDetail::Copy(ATarget.*AMember, ASource.*AMember); },
          [](const T& AObject) { return ROFieldDetail::Value(AObject.*AMember); }};
}

// Both orders of the fields from the rows in declaration order; a name position missing or taken
// twice stops the compilation.
template <class T, std::size_t N> consteval TROFields<T, N> ROFields(const TROFieldRow<T> (&ARows)[N])
{
  TROFields<T, N> lFields{};
  std::array<bool, N> lTaken{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::size_t lPosition = ARows[i].NamePosition - 1;
    if (lPosition >= N || lTaken[lPosition])
      throw "every name position from 1 to N must be given exactly once";
    lTaken[lPosition] = true;
    lFields.Declared[i] = ARows[i].Field;
    lFields.ByName[lPosition] = ARows[i].Field;
  }
  return lFields;
}

template <class TDerived> class TROStruct : public TROComplexType {
public:
  const TROClass& ClassType() const override { return TDerived::Class; }

  // Copies every field, in declaration order, from a source of this class or one below it; a
  // complex type of another class changes nothing.
  void Assign(const TROComplexType* ASource) override
  {
    TROComplexType::Assign(ASource);
    if (const auto* lSource = dynamic_cast<const TDerived*>(ASource)) {
      for (const TROField<TDerived>& lField : TDerived::cFields.Declared)
        lField.Copy(Self(), *lSource);
    }
  }

  void ReadComplex(TROSerializer& ASerializer) override
  {
    const auto& lOrder = ASerializer.RecordStrictOrder() ? TDerived::cFields.Declared : TDerived::cFields.ByName;
    for (const TROField<TDerived>& lField : lOrder)
      lField.Read(Self(), ASerializer, lField.Name);
  }

  void WriteComplex(TROSerializer& ASerializer) const override
  {
    const bool lStrict = ASerializer.RecordStrictOrder();
    if (lStrict)
      ASerializer.ChangeClass(TDerived::Class);
    for (const TROField<TDerived>& lField : lStrict ? TDerived::cFields.Declared : TDerived::cFields.ByName)
      lField.Write(Self(), ASerializer, lField.Name);
  }

  std::optional<TROVariant> GetPublishedProperty(const std::string& AName) const override
  {
    for (const TROField<TDerived>& lField : TDerived::cFields.Declared) {
      if (SameTextIgnoringCase(lField.Name, AName))
        return lField.Value(Self());
    }
    return std::nullopt;
  }

private:
  TDerived& Self() { return static_cast<TDerived&>(*this); }
  const TDerived& Self() const { return static_cast<const TDerived&>(*this); }
};
