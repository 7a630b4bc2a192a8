/*
 * Tests for the binary stream serializer. Each value kind is written into an owned byte stream,
 * compared with its expected little-endian bytes, and read back until no byte is left. Malformed
 * input must raise EROInvalidMessage naming the value, its type and the fault. Further tests cover
 * strings written into existing content, a missing stream, count and nesting limits, and resolving
 * class names against the class registry. The class fixture fills that registry in SetUp and
 * empties it in TearDown.
 */
#include "platform/remobjects/TROStreamSerializer.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/ROClassRegistry.h"

#include "tests/support/HexBytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Enumeration type info with three value names, so only ordinals 0 to 2 are valid.
const TTypeInfo cColour{TTypeKind::tkEnumeration, "TColourTest", {"Red", "Green", "Blue"}};

// A serializer over a stream of its own; the protected primitives are opened for the tests.
class TTestSerializer : public TROStreamSerializer {
public:
  using TROStreamSerializer::BytesLeft;
  using TROStreamSerializer::ReadClass;
  using TROStreamSerializer::ReadCount;
  using TROStreamSerializer::TNesting;

  // FStream is a member built before the body runs, so its address stays valid for the
  // serializer's whole life.
  TTestSerializer() { SetStorageRef(&FStream); }
  explicit TTestSerializer(const TBytes& ABytes) : FStream(ABytes) { SetStorageRef(&FStream); }

  // Copies the stream's bytes from start to Size, whatever the current position.
  TBytes Written() const { return TBytes(FStream.Memory(), FStream.Memory() + FStream.Size()); }

private:
  TBytesStream FStream;
};

struct TValueCase {
  const char* Name;
  // Writes one value named "v" through the serializer.
  std::function<void(TROSerializer&)> Write;
  // The bytes Write must produce, as hex text; the same bytes are the input of the read.
  const char* Hex;
  // Reads the value back and checks it.
  std::function<void(TROSerializer&)> ReadAndCheck;
};

// Test names and failure output show the case by its name.
void PrintTo(const TValueCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class ValueEncoding : public testing::TestWithParam<TValueCase> {};

TEST_P(ValueEncoding, WritesTheDocumentedBytesAndReadsThemBack)
{
  const TValueCase& lCase = GetParam();
  TTestSerializer lWriter;
  lCase.Write(lWriter);
  // Both sides go through BytesHex so a mismatch prints as readable hex.
  EXPECT_EQ(BytesHex(lWriter.Written()), BytesHex(HexBytes(lCase.Hex)));

  // A fresh serializer over the expected bytes, so the read does not depend on what the writer
  // did.
  TTestSerializer lReader(HexBytes(lCase.Hex));
  lCase.ReadAndCheck(lReader);
  // BytesLeft of 0 shows the reader consumed exactly the bytes the writer produced, no fewer.
  EXPECT_EQ(lReader.BytesLeft(), 0) << "the read must consume exactly the value";
}

// Builds a check from a read method taking a name, a T& and an int; the method pointer lets one
// helper serve ReadInt64, ReadBoolean, ReadDouble and ReadDateTime.
template <class T>
std::function<void(TROSerializer&)> Expect(void (TROSerializer::*ARead)(const std::string&, T&, int), T AExpected)
{
  return [=](TROSerializer& ASer) {
    T lValue{};
    (ASer.*ARead)("v", lValue, -1);
    EXPECT_EQ(lValue, AExpected);
  };
}

std::function<void(TROSerializer&)> ExpectString(std::string AExpected)
{
  return [=](TROSerializer& ASer) {
    // Starts as "previous", so a read that appends instead of replacing fails, and the empty case
    // shows that a count of 0 clears the value.
    std::string lValue = "previous";
    ASer.ReadUnicodeString("v", lValue);
    EXPECT_EQ(lValue, AExpected);
  };
}

// Reads a 32-bit integer in the given ordinal type, so one helper checks every width.
std::function<void(TROSerializer&)> ExpectInteger(TOrdType AOrdType, std::int32_t AExpected)
{
  return [=](TROSerializer& ASer) {
    std::int32_t lValue = 0;
    ASer.ReadInteger("v", AOrdType, lValue);
    EXPECT_EQ(lValue, AExpected);
  };
}

// Integers take the width of their ordinal type, little-endian: otSLong four bytes, otUWord two,
// otSByte one. FF reads back sign-extended to -1, while EF BE reads as 0xBEEF without sign. Int64
// takes eight bytes; Double and DateTime take the eight-byte IEEE form, where 1.5 is
// 3FF8000000000000 stored lowest byte first. Booleans take one byte, enumerations a four-byte
// ordinal.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ValueEncoding,
    testing::Values(
        TValueCase{"IntegerNegative", [](TROSerializer& ASer) { ASer.WriteInteger("v", TOrdType::otSLong, -2); },
                   "FE FF FF FF", ExpectInteger(TOrdType::otSLong, -2)},
        TValueCase{"IntegerLittleEndian",
                   [](TROSerializer& ASer) { ASer.WriteInteger("v", TOrdType::otSLong, 0x01020304); }, "04 03 02 01",
                   ExpectInteger(TOrdType::otSLong, 0x01020304)},
        TValueCase{"SignedByteSignExtends", [](TROSerializer& ASer) { ASer.WriteInteger("v", TOrdType::otSByte, -1); },
                   "FF", ExpectInteger(TOrdType::otSByte, -1)},
        TValueCase{"UnsignedWord", [](TROSerializer& ASer) { ASer.WriteInteger("v", TOrdType::otUWord, 0xBEEF); },
                   "EF BE", ExpectInteger(TOrdType::otUWord, 0xBEEF)},
        TValueCase{"Int64", [](TROSerializer& ASer) { ASer.WriteInt64("v", -2); }, "FE FF FF FF FF FF FF FF",
                   Expect<std::int64_t>(&TROSerializer::ReadInt64, -2)},
        TValueCase{"BooleanTrue", [](TROSerializer& ASer) { ASer.WriteBoolean("v", true); }, "01",
                   Expect<bool>(&TROSerializer::ReadBoolean, true)},
        TValueCase{"BooleanFalse", [](TROSerializer& ASer) { ASer.WriteBoolean("v", false); }, "00",
                   Expect<bool>(&TROSerializer::ReadBoolean, false)},
        TValueCase{"Double", [](TROSerializer& ASer) { ASer.WriteDouble("v", 1.5); }, "00 00 00 00 00 00 F8 3F",
                   Expect<double>(&TROSerializer::ReadDouble, 1.5)},
        TValueCase{"DateTime", [](TROSerializer& ASer) { ASer.WriteDateTime("v", 45838.5); }, "00 00 00 00 D0 61 E6 40",
                   Expect<double>(&TROSerializer::ReadDateTime, 45838.5)},
        TValueCase{"Enumerated", [](TROSerializer& ASer) { ASer.WriteEnumerated("v", cColour, 2); }, "02 00 00 00",
                   [](TROSerializer& ASer) {
                     // Strings are a four-byte count of UTF-16 units and then the units: "Grüße"
                     // gives 5 units in 14 bytes, while the emoji needs a surrogate pair, so "€😀"
                     // gives 3 units in 10 bytes.
                     std::uint32_t lOrdinal = 0;
                     ASer.ReadEnumerated("v", cColour, lOrdinal);
                     EXPECT_EQ(lOrdinal, 2u);
                   }},
        TValueCase{"EmptyString", [](TROSerializer& ASer) { ASer.WriteUnicodeString("v", ""); }, "00 00 00 00",
                   ExpectString("")},
        TValueCase{"Umlauts", [](TROSerializer& ASer) { ASer.WriteUnicodeString("v", "Grüße"); },
                   "05 00 00 00 47 00 72 00 FC 00 DF 00 65 00", ExpectString("Grüße")},
        TValueCase{"SurrogatePair", [](TROSerializer& ASer) { ASer.WriteUnicodeString("v", "€😀"); },
                   "03 00 00 00 AC 20 3D D8 00 DE", ExpectString("€😀")},
        TValueCase{"BinaryAbsent", [](TROSerializer& ASer) { ASer.WriteBinary("v", nullptr); }, "00",
                   [](TROSerializer& ASer) {
                     // Starts with a stream present, so a presence byte of 0 must make the read
                     // reset it to null.
                     auto lStream = std::make_unique<TROBinaryMemoryStream>(TBytes{1});
                     ASer.ReadBinary("v", lStream);
                     EXPECT_EQ(lStream, nullptr);
                   }},
        TValueCase{"BinaryPresent",
                   [](TROSerializer& ASer) {
                     const TROBinaryMemoryStream lStream(TBytes{0xAA, 0xBB});
                     ASer.WriteBinary("v", &lStream);
                   },
                   "01 02 00 00 00 AA BB",
                   [](TROSerializer& ASer) {
                     // Starts empty; a presence byte of 1 must make the read create a stream
                     // holding the two bytes after the four-byte length.
                     std::unique_ptr<TROBinaryMemoryStream> lStream;
                     ASer.ReadBinary("v", lStream);
                     ASSERT_NE(lStream, nullptr);
                     EXPECT_EQ(lStream->ToBytes(), (TBytes{0xAA, 0xBB}));
                   }}),
    [](const testing::TestParamInfo<TValueCase>& AInfo) { return AInfo.param.Name; });

// One malformed value: Hex is the input, Read reads one value from it, and Expected is a fragment
// the error text must contain.
struct TMalformedCase {
  const char* Name;
  const char* Hex;
  std::function<void(TROSerializer&)> Read;
  const char* Expected;
};

// Test names and failure output show the case by its name.
void PrintTo(const TMalformedCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class MalformedValue : public testing::TestWithParam<TMalformedCase> {};

TEST_P(MalformedValue, RaisesAnErrorThatNamesTheValueAndTheFault)
{
  TTestSerializer lReader(HexBytes(GetParam().Hex));
  try {
    GetParam().Read(lReader);
    FAIL() << "no error raised";
  } catch (const EROInvalidMessage& E) {
    EXPECT_NE(std::string(E.what()).find(GetParam().Expected), std::string::npos) << E.what();
  }
}

// Cut-off cases give one byte fewer than the type needs, or none. Counts are checked against the
// bytes remaining: FF FF FF FF claims 4294967295 units against 2 bytes, and 2 units need 4 bytes
// where 3 remain. The fourth argument of ReadUnicodeString caps the units at 2, which 3 exceed
// although all their bytes are present. A Binary length of 2147483647 meets 1 byte left. Boolean
// and presence bytes must be 0 or 1, and an ordinal must be below the value count.
INSTANTIATE_TEST_SUITE_P(Faults, MalformedValue,
                         testing::Values(TMalformedCase{"IntegerCutOff", "01 02 03",
                                                        [](TROSerializer& ASer) {
                                                          std::int32_t lValue;
                                                          ASer.ReadInteger("Result", TOrdType::otSLong, lValue);
                                                        },
                                                        "\"Result\" (Integer) is cut off"},
                                         TMalformedCase{"Int64CutOff", "",
                                                        [](TROSerializer& ASer) {
                                                          std::int64_t lValue;
                                                          ASer.ReadInt64("Id", lValue);
                                                        },
                                                        "\"Id\" (Int64) is cut off"},
                                         TMalformedCase{"DateTimeCutOff", "00 00 00 00 D0 61 E6",
                                                        [](TROSerializer& ASer) {
                                                          double lValue;
                                                          ASer.ReadDateTime("ADatum", lValue);
                                                        },
                                                        "\"ADatum\" (DateTime) is cut off"},
                                         TMalformedCase{"BooleanByte", "02",
                                                        [](TROSerializer& ASer) {
                                                          bool lValue;
                                                          ASer.ReadBoolean("Result", lValue);
                                                        },
                                                        "has the Boolean byte 2, not 0 or 1"},
                                         TMalformedCase{"PresenceByte", "FF 00 00 00 00",
                                                        [](TROSerializer& ASer) {
                                                          std::unique_ptr<TROBinaryMemoryStream> lValue;
                                                          ASer.ReadBinary("Result", lValue);
                                                        },
                                                        "\"Result\" (Binary) has the presence byte 255, not 0 or 1"},
                                         TMalformedCase{
                                             "OrdinalOutside", "03 00 00 00",
                                             [](TROSerializer& ASer) {
                                               std::uint32_t lValue;
                                               ASer.ReadEnumerated("AColour", cColour, lValue);
                                             },
                                             "\"AColour\" (TColourTest) has the ordinal 3, outside its 3 values"},
                                         TMalformedCase{"StringCountBeyondEnd", "FF FF FF FF 41 00",
                                                        [](TROSerializer& ASer) {
                                                          std::string lValue;
                                                          ASer.ReadUnicodeString("AError", lValue);
                                                        },
                                                        "claims 4294967295 UTF-16 code units, but only 2 bytes remain"},
                                         TMalformedCase{"StringOneUnitShort", "02 00 00 00 41 00 42",
                                                        [](TROSerializer& ASer) {
                                                          std::string lValue;
                                                          ASer.ReadUnicodeString("AError", lValue);
                                                        },
                                                        "claims 2 UTF-16 code units, but only 3 bytes remain"},
                                         TMalformedCase{"StringOverMaxLength", "03 00 00 00 41 00 42 00 43 00",
                                                        [](TROSerializer& ASer) {
                                                          std::string lValue;
                                                          ASer.ReadUnicodeString("Name", lValue, -1, 2);
                                                        },
                                                        "has 3 UTF-16 code units, more than the 2 allowed"},
                                         TMalformedCase{"BinaryLengthBeyondEnd", "01 FF FF FF 7F 00",
                                                        [](TROSerializer& ASer) {
                                                          std::unique_ptr<TROBinaryMemoryStream> lValue;
                                                          ASer.ReadBinary("Result", lValue);
                                                        },
                                                        "claims 2147483647 bytes, but only 1 remain"}),
                         [](const testing::TestParamInfo<TMalformedCase>& AInfo) { return AInfo.param.Name; });

TEST(TROStreamSerializer, UnpairedSurrogateFromTheWireBecomesReplacementCharacter)
{
  // Count 2: a high surrogate with no low surrogate after it, then "A".
  TTestSerializer lReader(HexBytes("02 00 00 00 00 D8 41 00"));
  std::string lValue;
  lReader.ReadUnicodeString("v", lValue);
  // The unpaired unit becomes U+FFFD, EF BF BD in UTF-8; the literal is split because the hex
  // escape would otherwise take the following A as another hex digit.
  EXPECT_EQ(lValue, "\xEF\xBF\xBD"
                    "A");
}

// A string is written into the stream's array directly, in room made for its longest outcome: the bytes
// after the string that the stream already held stay, and it ends where its content does.
TEST(TROStreamSerializer, StringWrittenInsideTheContentOverwritesOnlyItsOwnBytes)
{
  // At position 1 the string takes bytes 1 to 8 and the stream keeps its 16 bytes. At 10 it takes
  // bytes 10 to 17 and the stream grows to 18. At 16, the end, an empty string adds only its
  // four-byte count.
  const struct {
    std::int64_t Position;
    const char* Text;
    const char* Expected;
  } lCases[] = {
      // "ä€" takes 5 bytes of UTF-8 but 4 of UTF-16LE: room is made for 10.
      {1, "\xC3\xA4\xE2\x82\xAC", "EE 02 00 00 00 E4 00 AC 20 EE EE EE EE EE EE EE"},
      {10, "ab", "EE EE EE EE EE EE EE EE EE EE 02 00 00 00 61 00 62 00"},
      {16, "", "EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE 00 00 00 00"},
  };
  for (const auto& lCase : lCases) {
    TBytesStream lStream(TBytes(16, 0xEE));
    lStream.SetPosition(lCase.Position);
    TROStreamSerializer lWriter;
    lWriter.SetStorageRef(&lStream);
    lWriter.WriteUnicodeString("v", lCase.Text);
    const TBytes lExpected = HexBytes(lCase.Expected);
    EXPECT_EQ(BytesHex(TBytes(lStream.Memory(), lStream.Memory() + lStream.Size())), BytesHex(lExpected))
        << lCase.Position;
    // The low byte of the count gives the unit count, which is enough since every case has fewer
    // than 256 units. The position must end right after the string, at 1 + 4 + 2 * 2 = 9 in the
    // first case, not at the end of the room made.
    const std::size_t lUnits = lExpected[lCase.Position];
    EXPECT_EQ(lStream.Position(), lCase.Position + 4 + 2 * static_cast<std::int64_t>(lUnits)) << lCase.Position;
  }
}

TEST(TROStreamSerializer, WithoutStreamRaisesInsteadOfTouchingMemory)
{
  // No storage has been set, so both reading and writing must raise.
  TROStreamSerializer lSerializer;
  std::int32_t lValue = 0;
  EXPECT_THROW(lSerializer.ReadInteger("Result", TOrdType::otSLong, lValue), EROException);
  EXPECT_THROW(lSerializer.WriteUnicodeString("Name", "x"), EROException);
}

TEST(TROStreamSerializer, ReportsNoStrictOrderAndItemAsElementName)
{
  TROStreamSerializer lSerializer;
  EXPECT_FALSE(lSerializer.RecordStrictOrder());
  EXPECT_EQ(lSerializer.GetArrayElementName(TypeInfo<std::int32_t>(), nullptr), "item");
}

TEST(TROStreamSerializerPrimitives, CountIsCappedByTheBytesThatRemain)
{
  // A count of three with three bytes left passes.
  TTestSerializer lFits(HexBytes("03 00 00 00 AA BB CC"));
  EXPECT_EQ(lFits.ReadCount("Items", "TIntegerArray"), 3u);

  // Count 0x40000000, 1073741824, far above the 3 bytes left.
  TTestSerializer lClaims(HexBytes("00 00 00 40 AA BB CC"));
  // The inner catch checks the full text and rethrows, so EXPECT_THROW still checks the exception
  // type.
  EXPECT_THROW(
      {
        try {
          lClaims.ReadCount("Items", "TIntegerArray");
        } catch (const EROInvalidMessage& E) {
          EXPECT_STREQ(E.what(), "Malformed RemObjects message: \"Items\" (TIntegerArray) claims 1073741824 "
                                 "elements, but only 3 bytes remain");
          throw;
        }
      },
      EROInvalidMessage);
}

TEST(TROStreamSerializerPrimitives, NestingIsRefusedPastThirtyTwoLevels)
{
  TTestSerializer lSerializer;
  std::vector<std::unique_ptr<TTestSerializer::TNesting>> lLevels;
  // Each TNesting enters a level and is kept alive in lLevels, filling all cMaxNesting levels.
  for (int i = 0; i < TROStreamSerializer::cMaxNesting; ++i)
    lLevels.push_back(std::make_unique<TTestSerializer::TNesting>(lSerializer, "Inner"));
  // One level more must be refused.
  EXPECT_THROW(TTestSerializer::TNesting(lSerializer, "Inner"), EROInvalidMessage);
  // Destroying the last guard leaves its level; the temporary in the next line enters and leaves
  // at once.
  lLevels.pop_back();
  EXPECT_NO_THROW(TTestSerializer::TNesting(lSerializer, "Inner")) << "leaving a level frees it";
}

// A complex type with no fields, used only for class lookup; its Class holds the name, the parent
// class and a factory.
class TBaseTest : public TROComplexType {
public:
  static const TROClass Class;
  const TROClass& ClassType() const override { return Class; }
  void ReadComplex(TROSerializer&) override {}
  void WriteComplex(TROSerializer&) const override {}
};
// The parent is TROComplexType::Class, so TBaseTest sits directly below the base of the hierarchy.
const TROClass TBaseTest::Class{"TBaseTest", &TROComplexType::Class, &CreateROComplexType<TBaseTest>};

class TDerivedTest : public TBaseTest {
public:
  static const TROClass Class;
  const TROClass& ClassType() const override { return Class; }
};
// Its parent link to TBaseTest is what ReadClass follows when it checks descent from the declared
// class.
const TROClass TDerivedTest::Class{"TDerivedTest", &TBaseTest::Class, &CreateROComplexType<TDerivedTest>};

class TROStreamSerializerClasses : public testing::Test {
protected:
  void SetUp() override
  {
    // Both classes are registered for the lookup and removed again in TearDown, as the registry is
    // shared across tests.
    RegisterROClass(TBaseTest::Class);
    RegisterROClass(TDerivedTest::Class);
  }
  void TearDown() override
  {
    UnregisterROClass(TBaseTest::Class);
    UnregisterROClass(TDerivedTest::Class);
  }

  // Writes AName as a Unicode string, the form in which ReadClass reads a class name.
  static TBytes ClassName(const std::string& AName)
  {
    TTestSerializer lWriter;
    lWriter.WriteUnicodeString("class", AName);
    return lWriter.Written();
  }
};

TEST_F(TROStreamSerializerClasses, FindsTheNamedClassWithoutRegardToCase)
{
  // Mixed case still finds TDerivedTest, which descends from the declared TBaseTest and so is
  // returned.
  TTestSerializer lReader(ClassName("tderivedTEST"));
  EXPECT_EQ(&lReader.ReadClass("Items", TBaseTest::Class), &TDerivedTest::Class);
}

TEST_F(TROStreamSerializerClasses, RefusesAnUnknownClassAndOneOutsideTheDeclaredClass)
{
  TTestSerializer lUnknown(ClassName("TNoSuchClass"));
  // A name that is not registered is refused.
  EXPECT_THROW(lUnknown.ReadClass("Items", TBaseTest::Class), EROInvalidMessage);

  // TBaseTest is registered but is an ancestor of the declared TDerivedTest, so it is refused as
  // well.
  TTestSerializer lAncestor(ClassName("TBaseTest"));
  try {
    lAncestor.ReadClass("Items", TDerivedTest::Class);
    FAIL() << "an ancestor of the declared class was accepted";
  } catch (const EROInvalidMessage& E) {
    EXPECT_NE(std::string(E.what()).find("\"TBaseTest\", which does not descend from TDerivedTest"), std::string::npos)
        << E.what();
  }
}

} // namespace
