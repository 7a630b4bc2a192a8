/*
 * Encodes values as little-endian bytes in a TBytesStream and decodes them back, checking every
 * length and count against the bytes that remain. Writes go through Storage and WriteRaw; reads go
 * through Take, which moves the position only after finding the bytes there. Binary values,
 * structs and arrays start with a presence byte; a struct then carries its class name and an array
 * its count. While reading, TNesting bounds the depth, and ReadCount and ReadArray keep running
 * totals per stream (FClaimed, FObjectElements) that SetStorageRef resets, so all reads from one
 * stream share these limits.
 */
#include "platform/remobjects/TROStreamSerializer.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/ROClassRegistry.h"
#include "platform/remobjects/TROArray.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/PeerText.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Never returns; the text reads, for example, Malformed RemObjects message: "Data" (Binary) is cut
// off: the message ends inside it.
void Malformed(const std::string& AName, const std::string& AKind, const std::string& AProblem)
{
  throw EROInvalidMessage("Malformed RemObjects message: \"" + AName + "\" (" + AKind + ") " + AProblem);
}

// Builds from the last byte down, so the first byte is the least significant: bytes 0x34 0x12 with
// width 2 give 0x1234.
std::uint64_t LoadLE(const std::uint8_t* ABytes, int AWidth)
{
  std::uint64_t lValue = 0;
  for (int i = AWidth - 1; i >= 0; --i)
    lValue = (lValue << 8) | ABytes[i];
  return lValue;
}

// Writes the low byte first; the width is the array's own size, and bits of AValue above it are
// dropped.
template <int AWidth> void StoreLE(std::uint8_t (&ABytes)[AWidth], std::uint64_t AValue)
{
  for (int i = 0; i < AWidth; ++i)
    ABytes[i] = static_cast<std::uint8_t>(AValue >> (8 * i));
}

int OrdWidth(TOrdType AOrdType)
{
  // otSLong, otULong and any value not listed fall through to 4 bytes.
  switch (AOrdType) {
  case TOrdType::otSByte:
  case TOrdType::otUByte: return 1;
  case TOrdType::otSWord:
  case TOrdType::otUWord: return 2;
  case TOrdType::otSLong:
  case TOrdType::otULong: break;
  }
  return 4;
}

// The fewest bytes an element of the type takes (an object's presence byte, a Boolean, a string's
// count), so that a count is checked against what its elements need at least.
std::uint32_t MinElementSize(const TTypeInfo& AItemType)
{
  // Enumerations, classes and any kind not listed fall to the one-byte floor.
  switch (AItemType.Kind) {
  case TTypeKind::tkInteger:
  case TTypeKind::tkUString: return 4;
  case TTypeKind::tkInt64:
  case TTypeKind::tkFloat: return 8;
  case TTypeKind::tkEnumeration:
  case TTypeKind::tkClass: break;
  }
  return 1;
}

bool OrdSigned(TOrdType AOrdType)
{
  return AOrdType == TOrdType::otSByte || AOrdType == TOrdType::otSWord || AOrdType == TOrdType::otSLong;
}

} // namespace

// The depth is checked before it is raised, so 32 levels are accepted and the 33rd is refused; a
// refused level leaves FDepth as it was, which matters because the destructor does not run for a
// constructor that throws.
TROStreamSerializer::TNesting::TNesting(TROStreamSerializer& ASerializer, const std::string& AName)
    : FSerializer(ASerializer)
{
  if (FSerializer.FDepth >= cMaxNesting)
    throw EROInvalidMessage("Malformed RemObjects message: \"" + AName + "\" is nested deeper than " +
                            std::to_string(cMaxNesting) + " levels");
  ++FSerializer.FDepth;
}

// Raises EROException naming the value when no stream has been set with SetStorageRef.
TBytesStream& TROStreamSerializer::Storage(const std::string& AName) const
{
  if (FStorage == nullptr)
    throw EROException("The message has no stream for \"" + AName + "\"");
  return *FStorage;
}

// Names the value only as "value"; the Write methods call Storage(AName) first so that a missing
// stream is reported under the real name.
void TROStreamSerializer::WriteRaw(const void* ABuffer, std::size_t ACount)
{
  Storage("value").WriteBuffer(ABuffer, static_cast<std::int64_t>(ACount));
}

// Zero when no stream is set.
std::int64_t TROStreamSerializer::BytesLeft() const
{
  return FStorage == nullptr ? 0 : FStorage->Size() - FStorage->Position();
}

// The length is checked before the position moves, so a refused read leaves the position
// unchanged; the result points into the stream's memory at the old position.
const std::uint8_t* TROStreamSerializer::Take(std::size_t ACount, const std::string& AName, const std::string& AKind)
{
  TBytesStream& lStorage = Storage(AName);
  if (static_cast<std::uint64_t>(BytesLeft()) < ACount)
    Malformed(AName, AKind, "is cut off: the message ends inside it");
  const std::int64_t lPosition = lStorage.Position();
  lStorage.Seek(static_cast<std::int64_t>(ACount), TSeekOrigin::soCurrent);
  return lStorage.Memory() + lPosition;
}

std::uint32_t TROStreamSerializer::TakeUInt32(const std::string& AName, const std::string& AKind)
{
  return static_cast<std::uint32_t>(LoadLE(Take(4, AName, AKind), 4));
}

std::uint8_t TROStreamSerializer::TakeFlag(const std::string& AName, const std::string& AKind, const char* AWhat)
{
  // Only 0 and 1 are accepted; any other byte is refused rather than taken as true.
  const std::uint8_t lFlag = *Take(1, AName, AKind);
  if (lFlag > 1)
    Malformed(AName, AKind, std::string("has the ") + AWhat + " byte " + std::to_string(lFlag) + ", not 0 or 1");
  return lFlag;
}

std::string TROStreamSerializer::TakeUnicodeString(const std::string& AName, const std::string& AKind, int AMaxLength)
{
  // Each code unit takes two bytes, so the count is checked against half of what remains before
  // the length limit or any allocation: with 10 bytes left, a count of 6 is refused.
  const std::uint32_t lCount = TakeUInt32(AName, AKind);
  if (lCount > BytesLeft() / 2)
    Malformed(AName, AKind,
              "claims " + std::to_string(lCount) + " UTF-16 code units, but only " + std::to_string(BytesLeft()) +
                  " bytes remain");
  if (AMaxLength >= 0 && lCount > static_cast<std::uint32_t>(AMaxLength))
    Malformed(AName, AKind,
              "has " + std::to_string(lCount) + " UTF-16 code units, more than the " + std::to_string(AMaxLength) +
                  " allowed");
  // The count is widened to size_t before doubling, so the product cannot wrap in 32 bits.
  return Utf16LEToUtf8(Take(std::size_t{lCount} * 2, AName, AKind), lCount);
}

// A large message holds many strings: each goes from its UTF-8 straight into the stream as UTF-16LE,
// with no string of its own on the way. Each byte of the text gives one code unit at most, so the
// stream makes room for that many and is cut to what was written, the count then put in front.
void TROStreamSerializer::WriteUnicodeString(const std::string& AName, const std::string& ARef, int)
{
  TBytesStream& lStorage = Storage(AName);
  const std::int64_t lStart = lStorage.Position();
  const std::int64_t lOldSize = lStorage.Size();
  // Never shrinks below the old size, so bytes already past the position survive when a string is
  // written over the middle; for "abc" room for 4 + 6 bytes is made.
  lStorage.SetSize(std::max(lOldSize, lStart + 4 + 2 * static_cast<std::int64_t>(ARef.size())));
  const std::size_t lUnits = Utf8ToUtf16LE(ARef, lStorage.Memory() + lStart + 4);
  std::uint8_t lCount[4];
  // The count is known only after the conversion, so it goes in front afterwards: "é" is 2 UTF-8
  // bytes but 1 unit, so 8 bytes are reserved and 6 kept.
  StoreLE(lCount, lUnits);
  std::memcpy(lStorage.Memory() + lStart, lCount, sizeof lCount);
  const std::int64_t lEnd = lStart + 4 + 2 * static_cast<std::int64_t>(lUnits);
  // Cuts the stream back to the end of what was written, unless it already reached further.
  lStorage.SetSize(std::max(lOldSize, lEnd));
  lStorage.SetPosition(lEnd);
}

void TROStreamSerializer::ReadUnicodeString(const std::string& AName, std::string& ARef, int, int AMaxLength)
{
  ARef = TakeUnicodeString(AName, "string", AMaxLength);
}

void TROStreamSerializer::WriteInteger(const std::string& AName, TOrdType AOrdType, std::int32_t ARef, int)
{
  // Called only so that a missing stream is named after the value; the result is unused.
  Storage(AName);
  std::uint8_t lBytes[4];
  StoreLE(lBytes, static_cast<std::uint32_t>(ARef));
  // All four bytes are formed but only the width of AOrdType goes out, low bytes first: 300 as
  // otUByte writes the single byte 44.
  WriteRaw(lBytes, static_cast<std::size_t>(OrdWidth(AOrdType)));
}

void TROStreamSerializer::ReadInteger(const std::string& AName, TOrdType AOrdType, std::int32_t& ARef, int)
{
  const int lWidth = OrdWidth(AOrdType);
  const std::uint64_t lValue = LoadLE(Take(static_cast<std::size_t>(lWidth), AName, "Integer"), lWidth);
  // Narrow signed types are sign-extended by shifting the value to the top of 64 bits and back
  // arithmetically: the byte 0xFF gives -1 as otSByte and 255 as otUByte.
  if (OrdSigned(AOrdType) && lWidth < 4) {
    const int lShift = 64 - 8 * lWidth;
    ARef = static_cast<std::int32_t>(static_cast<std::int64_t>(lValue << lShift) >> lShift);
  } else {
    // Four-byte and unsigned values keep their bit pattern, so 0xFFFFFFFF as otULong arrives as -1
    // in the int32.
    ARef = static_cast<std::int32_t>(static_cast<std::uint32_t>(lValue));
  }
}

void TROStreamSerializer::WriteInt64(const std::string& AName, std::int64_t ARef, int)
{
  Storage(AName);
  std::uint8_t lBytes[8];
  StoreLE(lBytes, static_cast<std::uint64_t>(ARef));
  WriteRaw(lBytes, sizeof lBytes);
}

void TROStreamSerializer::ReadInt64(const std::string& AName, std::int64_t& ARef, int)
{
  ARef = static_cast<std::int64_t>(LoadLE(Take(8, AName, "Int64"), 8));
}

void TROStreamSerializer::WriteBoolean(const std::string& AName, bool ARef, int)
{
  Storage(AName);
  const std::uint8_t lByte = ARef ? 1 : 0;
  WriteRaw(&lByte, 1);
}

void TROStreamSerializer::ReadBoolean(const std::string& AName, bool& ARef, int)
{
  ARef = TakeFlag(AName, "Boolean", "Boolean") == 1;
}

void TROStreamSerializer::WriteDouble(const std::string& AName, double ARef, int)
{
  // A double goes out as its 8-byte bit pattern through the Int64 path; ReadDouble turns the
  // pattern back with bit_cast.
  WriteInt64(AName, std::bit_cast<std::int64_t>(ARef));
}

void TROStreamSerializer::ReadDouble(const std::string& AName, double& ARef, int)
{
  ARef = std::bit_cast<double>(LoadLE(Take(8, AName, "Double"), 8));
}

void TROStreamSerializer::WriteDateTime(const std::string& AName, double ARef, int)
{
  // DateTime shares the Double encoding; only the kind named in read errors differs.
  WriteDouble(AName, ARef);
}

void TROStreamSerializer::ReadDateTime(const std::string& AName, double& ARef, int)
{
  ARef = std::bit_cast<double>(LoadLE(Take(8, AName, "DateTime"), 8));
}

void TROStreamSerializer::WriteEnumerated(const std::string& AName, const TTypeInfo&, std::uint32_t ARef, int)
{
  Storage(AName);
  // The ordinal goes out as 4 bytes, whatever the enumeration's size.
  WriteCount(ARef);
}

void TROStreamSerializer::ReadEnumerated(const std::string& AName, const TTypeInfo& AEnumTypeInfo, std::uint32_t& ARef,
                                         int)
{
  const std::uint32_t lOrdinal = TakeUInt32(AName, AEnumTypeInfo.Name);
  // Ordinals from the count of values upward are refused: with three values, 3 is the first
  // refused.
  if (lOrdinal >= AEnumTypeInfo.EnumNames.size())
    Malformed(AName, AEnumTypeInfo.Name,
              "has the ordinal " + std::to_string(lOrdinal) + ", outside its " +
                  std::to_string(AEnumTypeInfo.EnumNames.size()) + " values");
  ARef = lOrdinal;
}

void TROStreamSerializer::WriteBinary(const std::string& AName, const TROBinaryMemoryStream* ARef, int)
{
  Storage(AName);
  // A present stream writes its length and bytes after the presence byte, an empty one a zero
  // length.
  WritePresence(ARef != nullptr);
  if (ARef == nullptr)
    return;
  WriteCount(static_cast<std::uint32_t>(ARef->Size()));
  WriteRaw(ARef->Memory(), static_cast<std::size_t>(ARef->Size()));
}

void TROStreamSerializer::ReadBinary(const std::string& AName, std::unique_ptr<TROBinaryMemoryStream>& ARef, int)
{
  if (!ReadPresence(AName, "Binary")) {
    ARef.reset();
    return;
  }
  const std::uint32_t lLength = TakeUInt32(AName, "Binary");
  // Checked here so that the error names the claimed length; Take would refuse it too, but only
  // with the cut-off text.
  if (lLength > BytesLeft())
    Malformed(AName, "Binary",
              "claims " + std::to_string(lLength) + " bytes, but only " + std::to_string(BytesLeft()) + " remain");
  const std::uint8_t* lBytes = Take(lLength, AName, "Binary");
  // The bytes are copied out of the message stream into the new stream's own TBytes.
  ARef = std::make_unique<TROBinaryMemoryStream>(TBytes(lBytes, lBytes + lLength));
}

void TROStreamSerializer::WritePresence(bool APresent)
{
  const std::uint8_t lByte = APresent ? 1 : 0;
  WriteRaw(&lByte, 1);
}

bool TROStreamSerializer::ReadPresence(const std::string& AName, const std::string& AKind)
{
  return TakeFlag(AName, AKind, "presence") == 1;
}

void TROStreamSerializer::WriteCount(std::uint32_t ACount)
{
  std::uint8_t lBytes[4];
  StoreLE(lBytes, ACount);
  WriteRaw(lBytes, sizeof lBytes);
}

std::uint32_t TROStreamSerializer::ReadCount(const std::string& AName, const std::string& AKind,
                                             std::uint32_t AMinElementSize)
{
  const std::uint32_t lCount = TakeUInt32(AName, AKind);
  // Multiplied in 64 bits so the product cannot wrap: 1000 elements of 4 bytes need 4000 and are
  // refused with 100 bytes left.
  const std::uint64_t lNeeded = std::uint64_t{lCount} * AMinElementSize;
  if (lNeeded > static_cast<std::uint64_t>(BytesLeft()))
    Malformed(AName, AKind,
              "claims " + std::to_string(lCount) + " elements, but only " + std::to_string(BytesLeft()) +
                  " bytes remain");
  // Per count alone, each level of nesting could claim the same remaining bytes again, and the empty
  // elements that Resize makes before reading would grow with the depth.
  const auto lSize = static_cast<std::uint64_t>(FStorage->Size());
  // Measured against the whole stream, not against what remains: in a 100-byte message, an outer
  // array claiming 60 and then a nested one claiming 50 are refused at 110, though 50 bytes may
  // still follow the position.
  if (FClaimed + lNeeded > lSize)
    Malformed(AName, AKind,
              "claims " + std::to_string(lCount) +
                  " elements, but with those of the arrays read before it they need "
                  "at least " +
                  std::to_string(FClaimed + lNeeded) + " of the message's " + std::to_string(lSize) + " bytes");
  // Only accepted counts are added; the total lasts until SetStorageRef starts a new stream.
  FClaimed += lNeeded;
  return lCount;
}

const TROClass& TROStreamSerializer::ReadClass(const std::string& AName, const TROClass& ADeclared)
{
  // The class name has no length limit beyond the bytes that remain.
  const std::string lClassName = TakeUnicodeString(AName, ADeclared.ClassName(), -1);
  const TROClass* lClass = FindROClass(lClassName);
  if (lClass == nullptr)
    Malformed(AName, ADeclared.ClassName(), "names the unknown class \"" + TPeerTextGate().Line(lClassName) + "\"");
  // A class below the declared one is accepted; a registered class outside its line is refused.
  if (!lClass->InheritsFrom(ADeclared))
    Malformed(AName, ADeclared.ClassName(),
              "names the class \"" + lClass->ClassName() + "\", which does not descend from " + ADeclared.ClassName());
  return *lClass;
}

void TROStreamSerializer::WriteStruct(const std::string& AName, const TROComplexType* ARef, const TROClass&, int)
{
  Storage(AName);
  WritePresence(ARef != nullptr);
  if (ARef == nullptr)
    return;
  // The object's own class name is written, not the declared one, so a reader can build the class
  // below it; ReadClass checks that it descends.
  WriteUnicodeString(AName, ARef->ClassName());
  ARef->WriteComplex(*this);
}

void TROStreamSerializer::ReadStruct(const std::string& AName, std::unique_ptr<TROComplexType>& ARef,
                                     const TROClass& AClass, int)
{
  if (!ReadPresence(AName, AClass.ClassName())) {
    ARef.reset();
    return;
  }
  // Held until the fields are read, so structs and arrays inside them count one level deeper.
  const TNesting lNesting(*this, AName);
  std::unique_ptr<TROComplexType> lObject = ReadClass(AName, AClass).Create();
  lObject->ReadComplex(*this);
  // ARef is set only after ReadComplex returns, so when a field fails ARef keeps what it held and
  // the partly read object is freed.
  ARef = std::move(lObject);
}

void TROStreamSerializer::WriteArray(const std::string& AName, const TROArray* ARef, const TROClass&, int)
{
  Storage(AName);
  WritePresence(ARef != nullptr);
  if (ARef == nullptr)
    return;
  // The count goes out as 4 bytes, the bit pattern of Count as otULong.
  WriteInteger(AName, TOrdType::otULong, ARef->Count());
  ARef->WriteComplex(*this);
}

void TROStreamSerializer::ReadArray(const std::string& AName, std::unique_ptr<TROArray>& ARef, const TROClass& AClass,
                                    int)
{
  if (!ReadPresence(AName, AClass.ClassName())) {
    ARef.reset();
    return;
  }
  const TNesting lNesting(*this, AName);
  // Arrays are made from the declared class, never from a name the message carries.
  std::unique_ptr<TROArray> lArray = ROCast<TROArray>(AClass.Create());
  // The minimum element size comes from the item type: an array of Int64 with count 5 needs 40
  // bytes left.
  const std::uint32_t lCount = ReadCount(AName, AClass.ClassName(), MinElementSize(lArray->GetItemType()));
  // Object elements are summed across all arrays of the stream: two arrays of 600,000 objects each
  // can pass ReadCount, but the second takes the total past 1,048,576 and is refused.
  if (lArray->GetItemType().Kind == TTypeKind::tkClass) {
    FObjectElements += lCount;
    if (FObjectElements > cMaxObjectElements)
      Malformed(AName, AClass.ClassName(),
                "claims " + std::to_string(lCount) +
                    " elements, which with those of the arrays read before it "
                    "make more than the " +
                    std::to_string(cMaxObjectElements) + " objects one message may hold");
  }
  // Resize makes the empty elements before ReadComplex fills them, which is why both limits are
  // checked first.
  lArray->Resize(static_cast<std::int32_t>(lCount));
  lArray->ReadComplex(*this);
  // As with structs, ARef changes only after every element was read.
  ARef = std::move(lArray);
}
