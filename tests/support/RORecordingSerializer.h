#pragma once
// A serializer that logs every call it receives: the operation, the name and the value. With an
// inner serializer it hands each call on, so a message still writes and reads its bytes and the log
// shows what a proxy or a type asked for; without one it writes structs and arrays by letting them
// write themselves into it (so the log holds the whole value, a text to compare values by), and its
// reads leave every value as it was.

#include "platform/remobjects/TROSerializer.h"

#include <string>
#include <vector>

class TRORecordingSerializer : public TROSerializer {
public:
  struct TEntry {
    std::string Operation; // "WriteUnicodeString", "ReadStruct", "ChangeClass", ...
    std::string Name;
    std::string Value; // written values only
  };

  explicit TRORecordingSerializer(TROSerializer* AInner = nullptr, bool AStrictOrder = false);

  const std::vector<TEntry>& Entries() const { return FEntries; }
  // "Operation Name" per entry.
  std::vector<std::string> Calls() const;
  // The names of the entries, in order.
  std::vector<std::string> Names() const;
  // Every entry as "Operation Name=Value", joined by "; ".
  std::string Text() const;
  void Clear() { FEntries.clear(); }

  bool RecordStrictOrder() const override;
  void ChangeClass(const TROClass& AClass) override;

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
  void WriteStruct(const std::string& AName, const TROComplexType* ARef, const TROClass& AClass,
                   int AArrayElementId = -1) override;
  void ReadStruct(const std::string& AName, std::unique_ptr<TROComplexType>& ARef, const TROClass& AClass,
                  int AArrayElementId = -1) override;
  void WriteArray(const std::string& AName, const TROArray* ARef, const TROClass& AClass,
                  int AArrayElementId = -1) override;
  void ReadArray(const std::string& AName, std::unique_ptr<TROArray>& ARef, const TROClass& AClass,
                 int AArrayElementId = -1) override;

private:
  void Log(const char* AOperation, const std::string& AName, std::string AValue = {});

  TROSerializer* FInner;
  bool FStrictOrder;
  std::vector<TEntry> FEntries;
};

// The text of a value as a recording serializer sees it written: a way to compare values, also
// structs and arrays, element by element.
std::string ROValueText(const TROComplexType* AValue);
std::string ROValueText(const TROBinaryMemoryStream* AValue);
