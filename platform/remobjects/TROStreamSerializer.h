#pragma once
// The binary message's serializer: values without names, one after another in call order, in the
// encoding of docs/binary-message.md. Reading faces the network: every length and count is checked
// against the bytes that remain before anything is allocated, and every error says which value was
// malformed and how.

#include "platform/remobjects/TROSerializer.h"

#include "platform/rtl/Classes.h"

#include <cstddef>
#include <cstdint>
#include <string>

class TROStreamSerializer : public TROSerializer {
public:
  // Structs and arrays nested deeper than this are refused.
  static constexpr int cMaxNesting = 32;
  // Object elements of all arrays of one message together. Reading makes an empty element for every
  // counted place before it reads them (about 70 bytes of memory for one absent element's single byte),
  // so this bounds the memory a message can cost; no answer of the application server comes near it.
  static constexpr std::uint64_t cMaxObjectElements = 1 << 20;

  // The stream that values are appended to and read from, at its position; the message owns it.
  // Each stream starts a new read: no array elements claimed yet.
  void SetStorageRef(TBytesStream* AStorage)
  {
    FStorage = AStorage;
    FClaimed = 0;
    FObjectElements = 0;
  }
  TBytesStream* StorageRef() const { return FStorage; }

  bool RecordStrictOrder() const override { return false; }

  void WriteUnicodeString(const std::string& AName, const std::string& ARef, int AArrayElementId = -1) override;
  void ReadUnicodeString(const std::string& AName, std::string& ARef, int AArrayElementId = -1,
                         int AMaxLength = -1) override;
  void WriteInteger(const std::string& AName, TOrdType AOrdType, std::int32_t ARef, int AArrayElementId = -1) override;
  void ReadInteger(const std::string& AName, TOrdType AOrdType, std::int32_t& ARef, int AArrayElementId = -1) override;
  void WriteInt64(const std::string& AName, std::int64_t ARef, int AArrayElementId = -1) override;
  void ReadInt64(const std::string& AName, std::int64_t& ARef, int AArrayElementId = -1) override;
  void WriteBoolean(const std::string& AName, bool ARef, int AArrayElementId = -1) override;
  void ReadBoolean(const std::string& AName, bool& ARef, int AArrayElementId = -1) override;
  void WriteDouble(const std::string& AName, double ARef, int AArrayElementId = -1) override;
  void ReadDouble(const std::string& AName, double& ARef, int AArrayElementId = -1) override;
  void WriteDateTime(const std::string& AName, double ARef, int AArrayElementId = -1) override;
  void ReadDateTime(const std::string& AName, double& ARef, int AArrayElementId = -1) override;
  void WriteEnumerated(const std::string& AName, const TTypeInfo& AEnumTypeInfo, std::uint32_t ARef,
                       int AArrayElementId = -1) override;
  void ReadEnumerated(const std::string& AName, const TTypeInfo& AEnumTypeInfo, std::uint32_t& ARef,
                      int AArrayElementId = -1) override;
  void WriteBinary(const std::string& AName, const TROBinaryMemoryStream* ARef, int AArrayElementId = -1) override;
  void ReadBinary(const std::string& AName, std::unique_ptr<TROBinaryMemoryStream>& ARef,
                  int AArrayElementId = -1) override;
  // A struct: presence, class name, then the fields as the object writes them.
  void WriteStruct(const std::string& AName, const TROComplexType* ARef, const TROClass& AClass,
                   int AArrayElementId = -1) override;
  void ReadStruct(const std::string& AName, std::unique_ptr<TROComplexType>& ARef, const TROClass& AClass,
                  int AArrayElementId = -1) override;
  // An array: presence, count (uint32), then the elements as the array writes them.
  void WriteArray(const std::string& AName, const TROArray* ARef, const TROClass& AClass,
                  int AArrayElementId = -1) override;
  void ReadArray(const std::string& AName, std::unique_ptr<TROArray>& ARef, const TROClass& AClass,
                 int AArrayElementId = -1) override;

protected:
  // The primitives of the struct and array operations. AName and AKind ("Binary", "TParamArray")
  // name the value in error texts.
  void WritePresence(bool APresent);
  bool ReadPresence(const std::string& AName, const std::string& AKind);
  void WriteCount(std::uint32_t ACount);
  // A count of elements; refused when the elements could not fit into the bytes that remain, each
  // taking AMinElementSize bytes at least, or into the stream beside the elements that the arrays
  // read before (and around) it claimed: every element owns its bytes, so a nested array's count
  // never claims its outer array's bytes again.
  std::uint32_t ReadCount(const std::string& AName, const std::string& AKind, std::uint32_t AMinElementSize = 1);
  // Reads a class name and finds it in the class registry; refused when it is unknown or does not
  // descend from ADeclared.
  const TROClass& ReadClass(const std::string& AName, const TROClass& ADeclared);
  std::int64_t BytesLeft() const;

  // Holds one level of nesting while a struct or array is read; the level past cMaxNesting is refused.
  class TNesting {
  public:
    TNesting(TROStreamSerializer& ASerializer, const std::string& AName);
    ~TNesting() { --FSerializer.FDepth; }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;

  private:
    TROStreamSerializer& FSerializer;
  };

private:
  TBytesStream& Storage(const std::string& AName) const;
  void WriteRaw(const void* ABuffer, std::size_t ACount);
  // The next ACount bytes, consumed; raises the "ends inside" error when fewer remain.
  const std::uint8_t* Take(std::size_t ACount, const std::string& AName, const std::string& AKind);
  std::uint32_t TakeUInt32(const std::string& AName, const std::string& AKind);
  std::string TakeUnicodeString(const std::string& AName, const std::string& AKind, int AMaxLength);
  std::uint8_t TakeFlag(const std::string& AName, const std::string& AKind, const char* AWhat);

  TBytesStream* FStorage = nullptr;
  int FDepth = 0;
  // The bytes that the counts read from this stream claim for their elements at least.
  std::uint64_t FClaimed = 0;
  // The object elements that the counts read from this stream announce.
  std::uint64_t FObjectElements = 0;
};
