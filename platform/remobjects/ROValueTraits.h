#pragma once
// How a value of a C++ type is handed to a serializer: the type decides which of the serializer's
// operations it takes and with which type information. IROMessage::Write and Read go through
// TROValueTraits<T>.
//
// Objects: an in parameter is a pointer (null for an absent value) that stays the caller's; a
// result, var or out parameter is a std::unique_ptr that a read fills with a new object, or none.
// Byte streams go as Binary, arrays as arrays, other complex types as structs.

#include "platform/remobjects/ROTypes.h"
#include "platform/remobjects/TROArray.h"
#include "platform/remobjects/TROBinaryMemoryStream.h"
#include "platform/remobjects/TROComplexType.h"
#include "platform/remobjects/TROSerializer.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

template <class T> struct TROValueTraits; // no wire form for this type

template <> struct TROValueTraits<std::string> {
  static void Write(TROSerializer& ASerializer, const std::string& AName, const std::string& AValue, TParamAttributes)
  {
    ASerializer.WriteUnicodeString(AName, AValue);
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, std::string& AValue, TParamAttributes)
  {
    ASerializer.ReadUnicodeString(AName, AValue);
  }
};

template <> struct TROValueTraits<std::int32_t> {
  static void Write(TROSerializer& ASerializer, const std::string& AName, std::int32_t AValue, TParamAttributes)
  {
    ASerializer.WriteInteger(AName, TOrdType::otSLong, AValue);
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, std::int32_t& AValue, TParamAttributes)
  {
    ASerializer.ReadInteger(AName, TOrdType::otSLong, AValue);
  }
};

template <> struct TROValueTraits<std::int64_t> {
  static void Write(TROSerializer& ASerializer, const std::string& AName, std::int64_t AValue, TParamAttributes)
  {
    ASerializer.WriteInt64(AName, AValue);
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, std::int64_t& AValue, TParamAttributes)
  {
    ASerializer.ReadInt64(AName, AValue);
  }
};

template <> struct TROValueTraits<bool> {
  static void Write(TROSerializer& ASerializer, const std::string& AName, bool AValue, TParamAttributes)
  {
    ASerializer.WriteBoolean(AName, AValue);
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, bool& AValue, TParamAttributes)
  {
    ASerializer.ReadBoolean(AName, AValue);
  }
};

// Double, or a TDateTime when the attributes hold paIsDateTime.
template <> struct TROValueTraits<double> {
  static void Write(TROSerializer& ASerializer, const std::string& AName, double AValue, TParamAttributes AAttributes)
  {
    if (AAttributes & paIsDateTime)
      ASerializer.WriteDateTime(AName, AValue);
    else
      ASerializer.WriteDouble(AName, AValue);
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, double& AValue, TParamAttributes AAttributes)
  {
    if (AAttributes & paIsDateTime)
      ASerializer.ReadDateTime(AName, AValue);
    else
      ASerializer.ReadDouble(AName, AValue);
  }
};

// An enumeration travels as its ordinal, checked against TypeInfo<E>() when read.
template <class E>
requires std::is_enum_v<E>
struct TROValueTraits<E> {
  static void Write(TROSerializer& ASerializer, const std::string& AName, E AValue, TParamAttributes)
  {
    ASerializer.WriteEnumerated(AName, TypeInfo<E>(), static_cast<std::uint32_t>(AValue));
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, E& AValue, TParamAttributes)
  {
    std::uint32_t lOrdinal = static_cast<std::uint32_t>(AValue);
    ASerializer.ReadEnumerated(AName, TypeInfo<E>(), lOrdinal);
    AValue = static_cast<E>(lOrdinal);
  }
};

// An in parameter: the caller's stream, or null for an absent value.
template <> struct TROValueTraits<const TROBinaryMemoryStream*> {
  static void Write(TROSerializer& ASerializer, const std::string& AName, const TROBinaryMemoryStream* AValue,
                    TParamAttributes)
  {
    ASerializer.WriteBinary(AName, AValue);
  }
};

template <> struct TROValueTraits<TROBinaryMemoryStream*> {
  static void Write(TROSerializer& ASerializer, const std::string& AName, const TROBinaryMemoryStream* AValue,
                    TParamAttributes)
  {
    ASerializer.WriteBinary(AName, AValue);
  }
};

// A result, var or out parameter: a read gives a new stream (owned by the variable) or none.
template <> struct TROValueTraits<std::unique_ptr<TROBinaryMemoryStream>> {
  static void Write(TROSerializer& ASerializer, const std::string& AName,
                    const std::unique_ptr<TROBinaryMemoryStream>& AValue, TParamAttributes)
  {
    ASerializer.WriteBinary(AName, AValue.get());
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, std::unique_ptr<TROBinaryMemoryStream>& AValue,
                   TParamAttributes)
  {
    ASerializer.ReadBinary(AName, AValue);
  }
};

// A complex type or an array of the contract, written under its declared class T::Class.
template <class T>
concept CROComplexValue = std::derived_from<T, TROComplexType> && requires
{
  T::Class;
};

template <class T> void WriteROObject(TROSerializer& ASerializer, const std::string& AName, const T* AValue)
{
  if constexpr (std::derived_from<T, TROArray>)
    ASerializer.WriteArray(AName, AValue, T::Class);
  else
    ASerializer.WriteStruct(AName, AValue, T::Class);
}

template <CROComplexValue T> struct TROValueTraits<const T*> {
  static void Write(TROSerializer& ASerializer, const std::string& AName, const T* AValue, TParamAttributes)
  {
    WriteROObject(ASerializer, AName, AValue);
  }
};

template <CROComplexValue T> struct TROValueTraits<T*> : TROValueTraits<const T*> {
};

template <CROComplexValue T> struct TROValueTraits<std::unique_ptr<T>> {
  static void Write(TROSerializer& ASerializer, const std::string& AName, const std::unique_ptr<T>& AValue,
                    TParamAttributes)
  {
    WriteROObject(ASerializer, AName, AValue.get());
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, std::unique_ptr<T>& AValue, TParamAttributes)
  {
    if constexpr (std::derived_from<T, TROArray>) {
      std::unique_ptr<TROArray> lValue;
      ASerializer.ReadArray(AName, lValue, T::Class);
      AValue = ROCast<T>(std::move(lValue));
    } else {
      std::unique_ptr<TROComplexType> lValue;
      ASerializer.ReadStruct(AName, lValue, T::Class);
      AValue = ROCast<T>(std::move(lValue));
    }
  }
};
