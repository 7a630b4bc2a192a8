#pragma once
// The serializer base: the operations through which a message and the contract types write and read
// values. A serializer of a named format (XML, JSON) would use the names; the binary message's
// serializer (TROStreamSerializer) writes values in call order and ignores them.
//
// ArrayElementId is -1 for a value that is no array element, else the element's index. Every read
// operation stores the value read into its Ref argument.
//
// Structs and arrays: the serializer writes a struct's presence (and whatever its format needs to
// name the class) and lets the object write its fields (WriteComplex); it writes an array's
// presence and count and lets the array write its elements. Reading, it creates the object (a struct
// of the class the message names, which must descend from the declared one; an array of the
// declared class), sets an array's count with Resize and lets the object read itself (ReadComplex).

#include "platform/remobjects/ROTypes.h"
#include "platform/remobjects/TROBinaryMemoryStream.h"

#include <cstdint>
#include <memory>
#include <string>

class TROArray;
class TROClass;
class TROComplexType;

class TROSerializer {
public:
  virtual ~TROSerializer() = default;
  TROSerializer() = default;
  TROSerializer(const TROSerializer&) = delete;
  TROSerializer& operator=(const TROSerializer&) = delete;

  // True when complex types must write their fields in declaration order (and announce their class
  // with ChangeClass); false when they go in the ascending order of their names.
  virtual bool RecordStrictOrder() const = 0;
  // Announces the class whose fields follow; only asked for in strict order. The base does nothing.
  virtual void ChangeClass(const TROClass& AClass);

  virtual void WriteUnicodeString(const std::string& AName, const std::string& ARef, int AArrayElementId = -1) = 0;
  // AMaxLength: the largest count of UTF-16 code units accepted, -1 for no limit.
  virtual void ReadUnicodeString(const std::string& AName, std::string& ARef, int AArrayElementId = -1,
                                 int AMaxLength = -1) = 0;

  // AOrdType gives the width on the wire; ARef holds the value (for otULong its bit pattern).
  virtual void WriteInteger(const std::string& AName, TOrdType AOrdType, std::int32_t ARef,
                            int AArrayElementId = -1) = 0;
  virtual void ReadInteger(const std::string& AName, TOrdType AOrdType, std::int32_t& ARef,
                           int AArrayElementId = -1) = 0;

  virtual void WriteInt64(const std::string& AName, std::int64_t ARef, int AArrayElementId = -1) = 0;
  virtual void ReadInt64(const std::string& AName, std::int64_t& ARef, int AArrayElementId = -1) = 0;

  virtual void WriteBoolean(const std::string& AName, bool ARef, int AArrayElementId = -1) = 0;
  virtual void ReadBoolean(const std::string& AName, bool& ARef, int AArrayElementId = -1) = 0;

  virtual void WriteDouble(const std::string& AName, double ARef, int AArrayElementId = -1) = 0;
  virtual void ReadDouble(const std::string& AName, double& ARef, int AArrayElementId = -1) = 0;

  virtual void WriteDateTime(const std::string& AName, double ARef, int AArrayElementId = -1) = 0;
  virtual void ReadDateTime(const std::string& AName, double& ARef, int AArrayElementId = -1) = 0;

  // The value is the ordinal; a read raises an error for an ordinal outside AEnumTypeInfo's values.
  virtual void WriteEnumerated(const std::string& AName, const TTypeInfo& AEnumTypeInfo, std::uint32_t ARef,
                               int AArrayElementId = -1) = 0;
  virtual void ReadEnumerated(const std::string& AName, const TTypeInfo& AEnumTypeInfo, std::uint32_t& ARef,
                              int AArrayElementId = -1) = 0;

  // A null ARef writes an absent value. A read gives ARef a new stream, or none for an absent value;
  // what ARef held before is released.
  virtual void WriteBinary(const std::string& AName, const TROBinaryMemoryStream* ARef, int AArrayElementId = -1) = 0;
  virtual void ReadBinary(const std::string& AName, std::unique_ptr<TROBinaryMemoryStream>& ARef,
                          int AArrayElementId = -1) = 0;

  // A null ARef writes an absent value. AClass is the declared class; the object may be of a class
  // below it. A read gives ARef a new object, or none for an absent value.
  virtual void WriteStruct(const std::string& AName, const TROComplexType* ARef, const TROClass& AClass,
                           int AArrayElementId = -1) = 0;
  virtual void ReadStruct(const std::string& AName, std::unique_ptr<TROComplexType>& ARef, const TROClass& AClass,
                          int AArrayElementId = -1) = 0;
  virtual void WriteArray(const std::string& AName, const TROArray* ARef, const TROClass& AClass,
                          int AArrayElementId = -1) = 0;
  virtual void ReadArray(const std::string& AName, std::unique_ptr<TROArray>& ARef, const TROClass& AClass,
                         int AArrayElementId = -1) = 0;

  // The name under which an array element goes; the base answers "item".
  virtual std::string GetArrayElementName(const TTypeInfo& AItemType, const void* AItemRef) const;
};
