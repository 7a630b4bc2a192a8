// The array family and the struct and array forms of the binary message, on types of the tests'
// own: the bytes of docs/binary-message.md, and a reader that faces the network.

#include "platform/remobjects/TROArrayOf.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/ROClassRegistry.h"
#include "platform/remobjects/TROStreamSerializer.h"
#include "platform/remobjects/TROStruct.h"

#include "tests/support/HexBytes.h"
#include "tests/support/RORecordingSerializer.h"

#include <gtest/gtest.h>

namespace {

class TPoint : public TROStruct<TPoint> {
  RO_PROPERTY(std::int32_t, X)
  RO_PROPERTY(std::string, Label)

public:
  static const TROClass Class;
  static const TROFields<TPoint, 2> cFields;
};
const TROClass TPoint::Class{"TPointTest", &TROComplexType::Class, &CreateROComplexType<TPoint>};
const TROFields<TPoint, 2> TPoint::cFields = ROFields<TPoint>({{RO_FIELD(TPoint, X), 2}, {RO_FIELD(TPoint, Label), 1}});

// A class below TPoint: a struct of the declared class may arrive as one of these.
class TPointChild : public TPoint {
public:
  static const TROClass Class;
  const TROClass& ClassType() const override { return Class; }
};
const TROClass TPointChild::Class{"TPointChild", &TPoint::Class, &CreateROComplexType<TPointChild>};

class TOther : public TROStruct<TOther> {
  RO_PROPERTY(std::int32_t, Y)

public:
  static const TROClass Class;
  static const TROFields<TOther, 1> cFields;
};
const TROClass TOther::Class{"TOtherTest", &TROComplexType::Class, &CreateROComplexType<TOther>};
const TROFields<TOther, 1> TOther::cFields = ROFields<TOther>({{RO_FIELD(TOther, Y), 1}});

class TPointArray : public TROArrayOf<TPointArray, TROStructItems<TPoint>> {
public:
  static const TROClass Class;
};
const TROClass TPointArray::Class{"TPointArray", &TROArray::Class, &CreateROComplexType<TPointArray>};

class TIntArray : public TROArrayOf<TIntArray, TROIntegerItems> {
public:
  static const TROClass Class;
};
const TROClass TIntArray::Class{"TIntArray", &TROArray::Class, &CreateROComplexType<TIntArray>};

class TTextArray : public TROArrayOf<TTextArray, TROStringItems> {
public:
  static const TROClass Class;
};
const TROClass TTextArray::Class{"TTextArray", &TROArray::Class, &CreateROComplexType<TTextArray>};

// An array of its own kind, to nest as deep as a message claims.
class TNestedArray : public TROArrayOf<TNestedArray, TROArrayItems<TNestedArray>> {
public:
  static const TROClass Class;
};
const TROClass TNestedArray::Class{"TNestedArray", &TROArray::Class, &CreateROComplexType<TNestedArray>};

class TSerializer : public TROStreamSerializer {
public:
  using TROStreamSerializer::BytesLeft;

  TSerializer() { SetStorageRef(&FStream); }
  explicit TSerializer(const TBytes& ABytes) : FStream(ABytes) { SetStorageRef(&FStream); }
  TBytes Written() const { return TBytes(FStream.Memory(), FStream.Memory() + FStream.Size()); }

private:
  TBytesStream FStream;
};

class ArrayWire : public testing::Test {
public:
  void SetUp() override
  {
    for (const TROClass* lClass : {&TPoint::Class, &TPointChild::Class, &TOther::Class})
      RegisterROClass(*lClass);
  }
  void TearDown() override
  {
    for (const TROClass* lClass : {&TPoint::Class, &TPointChild::Class, &TOther::Class})
      UnregisterROClass(*lClass);
  }

  template <class T> std::unique_ptr<T> ReadArray(const std::string& AHex)
  {
    TSerializer lReader(HexBytes(AHex));
    std::unique_ptr<TROArray> lArray;
    lReader.ReadArray("AValue", lArray, T::Class);
    EXPECT_EQ(lReader.BytesLeft(), 0);
    return ROCast<T>(std::move(lArray));
  }

  // The message of ReadArray's failure; none when it did not fail.
  template <class T> std::string ReadError(const TBytes& ABytes)
  {
    TSerializer lReader(ABytes);
    std::unique_ptr<TROArray> lArray;
    try {
      lReader.ReadArray("AValue", lArray, T::Class);
    } catch (const EROInvalidMessage& E) {
      EXPECT_EQ(lArray, nullptr) << "a failed read hands out nothing";
      return E.what();
    }
    return "";
  }
};

// Presence, count, then per element its presence, class name and fields in name order.
constexpr const char* cPointArrayHex = R"(
  01 03 00 00 00
  01 0A 00 00 00 54 00 50 00 6F 00 69 00 6E 00 74 00 54 00 65 00 73 00 74 00
     02 00 00 00 61 00 62 00
     05 00 00 00
  00
  01 0B 00 00 00 54 00 50 00 6F 00 69 00 6E 00 74 00 43 00 68 00 69 00 6C 00 64 00
     00 00 00 00
     FF FF FF FF)";

TEST_F(ArrayWire, StructElementsCarryPresenceClassNameAndFieldsInNameOrder)
{
  TPointArray lArray;
  TPoint& lFirst = lArray.Add();
  lFirst.SetX(5);
  lFirst.SetLabel("ab");
  lArray.Add(nullptr);
  auto lChild = std::make_unique<TPointChild>();
  lChild->SetX(-1);
  lArray.Add(std::move(lChild));
  TSerializer lWriter;
  lWriter.WriteArray("AValue", &lArray, TPointArray::Class);
  EXPECT_EQ(BytesHex(lWriter.Written()), BytesHex(HexBytes(cPointArrayHex)));

  const std::unique_ptr<TPointArray> lRead = ReadArray<TPointArray>(cPointArrayHex);
  ASSERT_EQ(lRead->Count(), 3);
  EXPECT_EQ(lRead->GetItems(0)->Label(), "ab");
  EXPECT_EQ(lRead->GetItems(0)->X(), 5);
  EXPECT_EQ(lRead->GetItems(1), nullptr);
  EXPECT_EQ(&lRead->GetItems(2)->ClassType(), &TPointChild::Class) << "the class the message names";
  EXPECT_EQ(lRead->GetItems(2)->X(), -1);
}

TEST_F(ArrayWire, AbsentAndEmptyArraysAndBareValueElements)
{
  EXPECT_EQ(ReadArray<TIntArray>("00"), nullptr);
  EXPECT_EQ(ReadArray<TIntArray>("01 00 00 00 00")->Count(), 0);
  const auto lNumbers = ReadArray<TIntArray>("01 02 00 00 00 07 00 00 00 FE FF FF FF");
  EXPECT_EQ(lNumbers->GetItems(0), 7);
  EXPECT_EQ(lNumbers->GetItems(1), -2);
  const auto lTexts = ReadArray<TTextArray>("01 02 00 00 00 01 00 00 00 E4 00 00 00 00 00");
  EXPECT_EQ(lTexts->GetItems(0), "ä");
  EXPECT_EQ(lTexts->GetItems(1), "");

  TSerializer lWriter;
  lWriter.WriteArray("AValue", static_cast<const TROArray*>(nullptr), TIntArray::Class);
  TIntArray lEmpty;
  lWriter.WriteArray("AValue", &lEmpty, TIntArray::Class);
  EXPECT_EQ(BytesHex(lWriter.Written()), BytesHex(HexBytes("00 01 00 00 00 00")));
}

TEST_F(ArrayWire, NestedArraysCarryTheirOwnPresenceAndCount)
{
  const auto lNested = ReadArray<TNestedArray>("01 03 00 00 00  01 00 00 00 00  00  01 01 00 00 00 00");
  ASSERT_EQ(lNested->Count(), 3);
  EXPECT_EQ(lNested->GetItems(0)->Count(), 0);
  EXPECT_EQ(lNested->GetItems(1), nullptr);
  ASSERT_EQ(lNested->GetItems(2)->Count(), 1);
  EXPECT_EQ(lNested->GetItems(2)->GetItems(0), nullptr);
}

TBytes Nesting(int ALevels)
{
  TBytes lBytes;
  for (int i = 1; i < ALevels; ++i)
    lBytes.insert(lBytes.end(), {0x01, 0x01, 0x00, 0x00, 0x00});
  lBytes.insert(lBytes.end(), {0x01, 0x00, 0x00, 0x00, 0x00});
  return lBytes;
}

TEST_F(ArrayWire, NestingIsAcceptedTo32LevelsAndRefusedBeyond)
{
  EXPECT_EQ(ReadError<TNestedArray>(Nesting(32)), "");
  EXPECT_EQ(ReadError<TNestedArray>(Nesting(33)),
            "Malformed RemObjects message: \"item\" is nested deeper than 32 levels");
  EXPECT_EQ(ReadError<TNestedArray>(Nesting(100000)),
            "Malformed RemObjects message: \"item\" is nested deeper than 32 levels");
}

// Each level's count fits the bytes that remain, but both levels cannot: the outer array's 100
// elements need 100 bytes beside the inner array's 100.
TBytes CountsClaimingTheSameBytesTwice()
{
  TBytes lBytes = HexBytes("01 64 00 00 00  01 64 00 00 00");
  lBytes.insert(lBytes.end(), 100, 0x00);
  return lBytes;
}

TEST_F(ArrayWire, NestedCountsMayNotClaimTheSameBytesTwice)
{
  EXPECT_EQ(ReadError<TNestedArray>(CountsClaimingTheSameBytesTwice()),
            "Malformed RemObjects message: \"item\" (TNestedArray) claims 100 elements, but with those of the "
            "arrays read before it they need at least 200 of the message's 110 bytes");
}

TEST_F(ArrayWire, CountsThatShareNoBytesAreAcceptedUpToTheLastByte)
{
  // An outer array of two inner arrays, each of two absent elements, and nothing to spare.
  const auto lNested = ReadArray<TNestedArray>("01 02 00 00 00  01 02 00 00 00 00 00  01 02 00 00 00 00 00");
  ASSERT_EQ(lNested->Count(), 2);
  EXPECT_EQ(lNested->GetItems(1)->Count(), 2);
  // One message read after another: what the first claimed does not count against the second.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(ReadError<TNestedArray>(HexBytes("01 04 00 00 00 00 00 00 00")), "");
}

// An array of ACount absent TPoint elements: one byte each on the wire.
TBytes AbsentPoints(std::uint32_t ACount)
{
  TBytes lBytes = {0x01, static_cast<std::uint8_t>(ACount), static_cast<std::uint8_t>(ACount >> 8),
                   static_cast<std::uint8_t>(ACount >> 16), static_cast<std::uint8_t>(ACount >> 24)};
  lBytes.insert(lBytes.end(), ACount, 0x00);
  return lBytes;
}

TEST_F(ArrayWire, OneMessageHoldsAtMostAMillionObjectElements)
{
  // Each absent element is one byte on the wire but an empty object in memory until it is read.
  constexpr std::uint32_t cLimit = TROStreamSerializer::cMaxObjectElements;
  EXPECT_EQ(ReadError<TPointArray>(AbsentPoints(cLimit + 1)),
            "Malformed RemObjects message: \"AValue\" (TPointArray) claims 1048577 elements, which with those of the "
            "arrays read before it make more than the 1048576 objects one message may hold");

  // Counted over the whole message: a second array may not take the first one's allowance again.
  TBytes lTwoArrays = AbsentPoints(cLimit / 2 + 1);
  const TBytes lSecond = AbsentPoints(cLimit / 2);
  lTwoArrays.insert(lTwoArrays.end(), lSecond.begin(), lSecond.end());
  TSerializer lReader(lTwoArrays);
  std::unique_ptr<TROArray> lFirst;
  std::unique_ptr<TROArray> lArray;
  lReader.ReadArray("AFirst", lFirst, TPointArray::Class);
  EXPECT_EQ(lFirst->Count(), static_cast<std::int32_t>(cLimit / 2 + 1));
  EXPECT_THROW(lReader.ReadArray("ASecond", lArray, TPointArray::Class), EROInvalidMessage);
  EXPECT_EQ(lArray, nullptr);

  // Values are no objects: a long Integer array is bounded by its bytes alone.
  TBytes lIntegers = {0x01, 0x01, 0x00, 0x20, 0x00};
  lIntegers.insert(lIntegers.end(), 4 * std::size_t{0x200001}, 0x00);
  EXPECT_EQ(ReadError<TIntArray>(lIntegers), "");
}

struct THostileCase {
  const char* Name;
  std::string (ArrayWire::*Read)(const TBytes&);
  const char* Hex;
  const char* Error;
};

void PrintTo(const THostileCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class HostileArray : public ArrayWire, public testing::WithParamInterface<THostileCase> {};

TEST_P(HostileArray, FailsWithAClearErrorAndLeaksNothing)
{
  EXPECT_EQ((this->*GetParam().Read)(HexBytes(GetParam().Hex)), GetParam().Error);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, HostileArray,
    testing::Values(
        THostileCase{"CountOverTheBytesLeft", &ArrayWire::ReadError<TPointArray>, "01 FF FF FF 7F 00 00",
                     "Malformed RemObjects message: \"AValue\" (TPointArray) claims 2147483647 elements, but only 2 "
                     "bytes remain"},
        // Three Integer elements need 12 bytes: the count is refused before anything is made.
        THostileCase{"CountOverWhatItsElementsNeed", &ArrayWire::ReadError<TIntArray>,
                     "01 03 00 00 00 01 00 00 00 02 00 00 00",
                     "Malformed RemObjects message: \"AValue\" (TIntArray) claims 3 elements, but only 8 bytes "
                     "remain"},
        THostileCase{"UnknownClassName", &ArrayWire::ReadError<TPointArray>,
                     "01 01 00 00 00 01 07 00 00 00 54 00 4E 00 6F 00 62 00 6F 00 64 00 79 00",
                     "Malformed RemObjects message: \"item\" (TPointTest) names the unknown class \"TNobody\""},
        // The name is the server's text: it shows on one line, without what would not show.
        THostileCase{"UnknownClassNameThroughTheGate", &ArrayWire::ReadError<TPointArray>,
                     "01 01 00 00 00 01 05 00 00 00 54 00 0A 00 58 00 D0 FD 1B 00",
                     "Malformed RemObjects message: \"item\" (TPointTest) names the unknown class \"T X\""},
        THostileCase{"ClassNotBelowTheDeclaredOne", &ArrayWire::ReadError<TPointArray>,
                     "01 01 00 00 00 01 0A 00 00 00 54 00 4F 00 74 00 68 00 65 00 72 00 54 00 65 00 73 00 74 00 "
                     "01 00 00 00",
                     "Malformed RemObjects message: \"item\" (TPointTest) names the class \"TOtherTest\", which does "
                     "not descend from TPointTest"},
        // The first element is complete; the second ends inside its class name.
        THostileCase{"EndsInsideTheSecondElement", &ArrayWire::ReadError<TPointArray>,
                     "01 02 00 00 00 01 0A 00 00 00 54 00 50 00 6F 00 69 00 6E 00 74 00 54 00 65 00 73 00 74 00 "
                     "00 00 00 00 05 00 00 00 01 0A 00 00 00 54 00",
                     "Malformed RemObjects message: \"item\" (TPointTest) claims 10 UTF-16 code units, but only 2 "
                     "bytes remain"},
        THostileCase{"PresenceByteNeitherZeroNorOne", &ArrayWire::ReadError<TPointArray>, "02",
                     "Malformed RemObjects message: \"AValue\" (TPointArray) has the presence byte 2, not 0 or 1"}),
    [](const testing::TestParamInfo<THostileCase>& AInfo) { return AInfo.param.Name; });

TEST_F(ArrayWire, StructOfAnAbstractRegisteredClassIsRefused)
{
  RegisterROClass(TROComplexType::Class);
  TSerializer lReader(HexBytes("01 0E 00 00 00 54 00 52 00 4F 00 43 00 6F 00 6D 00 70 00 6C 00 65 00 78 00 54 00 79 "
                               "00 70 00 65 00"));
  std::unique_ptr<TROComplexType> lValue;
  EXPECT_THROW(lReader.ReadStruct("AValue", lValue, TROComplexType::Class), EROException);
  UnregisterROClass(TROComplexType::Class);
  EXPECT_EQ(lValue, nullptr);
}

// The search by property of the object arrays: the first element from the start whose published
// property equals the value.
TEST(ArraySearch, FindsByPublishedPropertyAsVariantOrAsTextWithoutCase)
{
  TPointArray lArray;
  lArray.Add(nullptr);
  TPoint& lPoint = lArray.Add();
  lPoint.SetX(5);
  lPoint.SetLabel("Nord");
  EXPECT_EQ(lArray.GetIndex("Label", TROVariant("Nord")), 1);
  EXPECT_EQ(lArray.GetIndex("Label", TROVariant("NORD")), -1);
  EXPECT_EQ(lArray.GetIndex("label", TROVariant("NORD"), 0, soIgnoreCase), 1) << "names without regard to case";
  EXPECT_EQ(lArray.GetIndex("X", TROVariant(std::int64_t{5})), 1);
  EXPECT_EQ(lArray.GetIndex("X", TROVariant(5.0)), 1);
  EXPECT_EQ(lArray.GetIndex("X", TROVariant("5")), 1);
  EXPECT_EQ(lArray.GetIndex("X", TROVariant(std::int64_t{5}), 2), -1);
  EXPECT_EQ(lArray.GetIndex("Unknown", TROVariant(std::int64_t{5})), -1);
}

} // namespace
