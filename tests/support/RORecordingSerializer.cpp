/*
 * Records each serializer call as an entry of operation, name and value text, then passes the call
 * on to the inner serializer when there is one. Writes format their value: numbers in shortest
 * round-trip form, bytes as hex, structs and arrays by class name. Reads log only the name.
 * Without an inner serializer, WriteStruct and WriteArray call the value's own WriteComplex on
 * this recorder, so nested fields land in the same log. ROValueText builds on that to turn any
 * value into text that can be compared. Calls, Names and Text are views over the one entry list,
 * which Clear empties.
 */
#include "tests/support/RORecordingSerializer.h"

#include "platform/remobjects/TROArray.h"

#include <charconv>
#include <cstdio>

namespace {

std::string Number(double AValue)
{
  char lBuffer[32];
  return std::string(lBuffer, std::to_chars(lBuffer, lBuffer + sizeof lBuffer, AValue).ptr);
}

// A null stream gives "none". Otherwise each byte becomes two uppercase hex digits, separated by
// spaces and set in brackets: bytes 2A 01 give "[2A 01]", and an empty stream gives "[]".
std::string BytesText(const TROBinaryMemoryStream* AValue)
{
  if (AValue == nullptr)
    return "none";
  std::string lText = "[";
  for (std::int64_t i = 0; i < AValue->Size(); ++i) {
    char lByte[4];
    // Four chars hold a space, two digits and the terminator; only the first byte is written
    // without the leading space.
    std::snprintf(lByte, sizeof lByte, i == 0 ? "%02X" : " %02X", AValue->Memory()[i]);
    lText += lByte;
  }
  return lText + "]";
}

} // namespace

TRORecordingSerializer::TRORecordingSerializer(TROSerializer* AInner, bool AStrictOrder)
    : FInner(AInner), FStrictOrder(AStrictOrder)
{
}

std::vector<std::string> TRORecordingSerializer::Calls() const
{
  std::vector<std::string> lCalls;
  for (const TEntry& lEntry : FEntries)
    lCalls.push_back(lEntry.Operation + " " + lEntry.Name);
  return lCalls;
}

std::vector<std::string> TRORecordingSerializer::Names() const
{
  std::vector<std::string> lNames;
  for (const TEntry& lEntry : FEntries)
    lNames.push_back(lEntry.Name);
  return lNames;
}

std::string TRORecordingSerializer::Text() const
{
  std::string lText;
  for (const TEntry& lEntry : FEntries)
    lText += (lText.empty() ? "" : "; ") + lEntry.Operation + " " + lEntry.Name + "=" + lEntry.Value;
  return lText;
}

void TRORecordingSerializer::Log(const char* AOperation, const std::string& AName, std::string AValue)
{
  // Entries are appended in call order, so the fields a struct writes into this recorder follow
  // its own WriteStruct entry.
  FEntries.push_back({AOperation, AName, std::move(AValue)});
}

bool TRORecordingSerializer::RecordStrictOrder() const
{
  // With an inner serializer its answer is passed up unchanged, so a type that asks sees the
  // writer's own rule; only without one does the constructor's flag answer.
  return FInner != nullptr ? FInner->RecordStrictOrder() : FStrictOrder;
}

void TRORecordingSerializer::ChangeClass(const TROClass& AClass)
{
  Log("ChangeClass", AClass.ClassName());
  if (FInner != nullptr)
    FInner->ChangeClass(AClass);
}

void TRORecordingSerializer::WriteUnicodeString(const std::string& AName, const std::string& ARef, int AArrayElementId)
{
  // Strings are quoted in the log, so an empty string shows as "" and not as nothing.
  Log("WriteUnicodeString", AName, "\"" + ARef + "\"");
  if (FInner != nullptr)
    FInner->WriteUnicodeString(AName, ARef, AArrayElementId);
}

void TRORecordingSerializer::ReadUnicodeString(const std::string& AName, std::string& ARef, int AArrayElementId,
                                               int AMaxLength)
{
  // Reads log only the name. ARef is filled by the inner serializer, or left as it was when there
  // is none.
  Log("ReadUnicodeString", AName);
  if (FInner != nullptr)
    FInner->ReadUnicodeString(AName, ARef, AArrayElementId, AMaxLength);
}

void TRORecordingSerializer::WriteInteger(const std::string& AName, TOrdType AOrdType, std::int32_t ARef,
                                          int AArrayElementId)
{
  // AOrdType goes to the inner serializer but is not logged, so the same value written at two
  // ordinal types looks the same in the log.
  Log("WriteInteger", AName, std::to_string(ARef));
  if (FInner != nullptr)
    FInner->WriteInteger(AName, AOrdType, ARef, AArrayElementId);
}

void TRORecordingSerializer::ReadInteger(const std::string& AName, TOrdType AOrdType, std::int32_t& ARef,
                                         int AArrayElementId)
{
  Log("ReadInteger", AName);
  if (FInner != nullptr)
    FInner->ReadInteger(AName, AOrdType, ARef, AArrayElementId);
}

void TRORecordingSerializer::WriteInt64(const std::string& AName, std::int64_t ARef, int AArrayElementId)
{
  Log("WriteInt64", AName, std::to_string(ARef));
  if (FInner != nullptr)
    FInner->WriteInt64(AName, ARef, AArrayElementId);
}

void TRORecordingSerializer::ReadInt64(const std::string& AName, std::int64_t& ARef, int AArrayElementId)
{
  Log("ReadInt64", AName);
  if (FInner != nullptr)
    FInner->ReadInt64(AName, ARef, AArrayElementId);
}

void TRORecordingSerializer::WriteBoolean(const std::string& AName, bool ARef, int AArrayElementId)
{
  Log("WriteBoolean", AName, ARef ? "true" : "false");
  if (FInner != nullptr)
    FInner->WriteBoolean(AName, ARef, AArrayElementId);
}

void TRORecordingSerializer::ReadBoolean(const std::string& AName, bool& ARef, int AArrayElementId)
{
  Log("ReadBoolean", AName);
  if (FInner != nullptr)
    FInner->ReadBoolean(AName, ARef, AArrayElementId);
}

void TRORecordingSerializer::WriteDouble(const std::string& AName, double ARef, int AArrayElementId)
{
  // Doubles and date-times both go through Number, so a date-time logs as its raw numeric value,
  // e.g. 45838.5.
  Log("WriteDouble", AName, Number(ARef));
  if (FInner != nullptr)
    FInner->WriteDouble(AName, ARef, AArrayElementId);
}

void TRORecordingSerializer::ReadDouble(const std::string& AName, double& ARef, int AArrayElementId)
{
  Log("ReadDouble", AName);
  if (FInner != nullptr)
    FInner->ReadDouble(AName, ARef, AArrayElementId);
}

void TRORecordingSerializer::WriteDateTime(const std::string& AName, double ARef, int AArrayElementId)
{
  Log("WriteDateTime", AName, Number(ARef));
  if (FInner != nullptr)
    FInner->WriteDateTime(AName, ARef, AArrayElementId);
}

void TRORecordingSerializer::ReadDateTime(const std::string& AName, double& ARef, int AArrayElementId)
{
  Log("ReadDateTime", AName);
  if (FInner != nullptr)
    FInner->ReadDateTime(AName, ARef, AArrayElementId);
}

void TRORecordingSerializer::WriteEnumerated(const std::string& AName, const TTypeInfo& AEnumTypeInfo,
                                             std::uint32_t ARef, int AArrayElementId)
{
  // An enumerated value logs as type name and ordinal: a type named TKind holding 2 gives
  // "TKind:2".
  Log("WriteEnumerated", AName, AEnumTypeInfo.Name + ":" + std::to_string(ARef));
  if (FInner != nullptr)
    FInner->WriteEnumerated(AName, AEnumTypeInfo, ARef, AArrayElementId);
}

void TRORecordingSerializer::ReadEnumerated(const std::string& AName, const TTypeInfo& AEnumTypeInfo,
                                            std::uint32_t& ARef, int AArrayElementId)
{
  Log("ReadEnumerated", AName);
  if (FInner != nullptr)
    FInner->ReadEnumerated(AName, AEnumTypeInfo, ARef, AArrayElementId);
}

void TRORecordingSerializer::WriteBinary(const std::string& AName, const TROBinaryMemoryStream* ARef,
                                         int AArrayElementId)
{
  Log("WriteBinary", AName, BytesText(ARef));
  if (FInner != nullptr)
    FInner->WriteBinary(AName, ARef, AArrayElementId);
}

void TRORecordingSerializer::ReadBinary(const std::string& AName, std::unique_ptr<TROBinaryMemoryStream>& ARef,
                                        int AArrayElementId)
{
  Log("ReadBinary", AName);
  if (FInner != nullptr)
    FInner->ReadBinary(AName, ARef, AArrayElementId);
}

void TRORecordingSerializer::WriteStruct(const std::string& AName, const TROComplexType* ARef, const TROClass& AClass,
                                         int AArrayElementId)
{
  // A null struct logs "none". The else branch runs only without an inner serializer; there the
  // struct writes its own fields into this recorder, which is how nested values reach the log.
  Log("WriteStruct", AName, ARef != nullptr ? ARef->ClassName() : "none");
  if (FInner != nullptr)
    FInner->WriteStruct(AName, ARef, AClass, AArrayElementId);
  else if (ARef != nullptr)
    ARef->WriteComplex(*this);
}

void TRORecordingSerializer::ReadStruct(const std::string& AName, std::unique_ptr<TROComplexType>& ARef,
                                        const TROClass& AClass, int AArrayElementId)
{
  Log("ReadStruct", AName);
  if (FInner != nullptr)
    FInner->ReadStruct(AName, ARef, AClass, AArrayElementId);
}

void TRORecordingSerializer::WriteArray(const std::string& AName, const TROArray* ARef, const TROClass& AClass,
                                        int AArrayElementId)
{
  // The value shows its class name and element count, e.g. "TParamArray(2)" for two items. Without
  // an inner serializer the array writes its elements into this recorder, as structs do.
  Log("WriteArray", AName, ARef != nullptr ? ARef->ClassName() + "(" + std::to_string(ARef->Count()) + ")" : "none");
  if (FInner != nullptr)
    FInner->WriteArray(AName, ARef, AClass, AArrayElementId);
  else if (ARef != nullptr)
    ARef->WriteComplex(*this);
}

void TRORecordingSerializer::ReadArray(const std::string& AName, std::unique_ptr<TROArray>& ARef,
                                       const TROClass& AClass, int AArrayElementId)
{
  Log("ReadArray", AName);
  if (FInner != nullptr)
    FInner->ReadArray(AName, ARef, AClass, AArrayElementId);
}

// A fresh recorder without an inner serializer writes the value under the name "value".
// dynamic_cast picks out arrays, so they go through WriteArray with their own class and show their
// count. Anything else, null included (the cast of null fails), goes through WriteStruct; a null
// value gives "WriteStruct value=none".
std::string ROValueText(const TROComplexType* AValue)
{
  TRORecordingSerializer lRecorder;
  if (const auto* lArray = dynamic_cast<const TROArray*>(AValue))
    lRecorder.WriteArray("value", lArray, lArray->ClassType());
  else
    lRecorder.WriteStruct("value", AValue, TROComplexType::Class);
  return lRecorder.Text();
}

std::string ROValueText(const TROBinaryMemoryStream* AValue)
{
  // This is the same hex text the log uses for binary entries, so byte values compare the same
  // way.
  return BytesText(AValue);
}
