// The contract's nine arrays: the family's edge cases across every member, and the arrays on the
// wire through a binary message.

#include "ORM/ORM.Intf.AppServer.RO.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/ROClassRegistry.h"
#include "platform/remobjects/TROBinMessage.h"

#include "tests/support/RORecordingSerializer.h"

#include <gtest/gtest.h>

namespace {

// Runs a typed suite over the nine array classes of the contract, each test once per member of
// TMembers. The suite relies on each class's cObjects, TItem and TPlace. NewItem builds the
// element for index i: a new owned object for object arrays, i + 1 for integers, or "Text i" for
// strings. ItemText turns one element back into text so that two arrays can be compared. Later
// tests cover the element table, value-array and object-array specifics, and binary-message round
// trips in the ArrayMessage fixture.
template <class A> typename A::TPlace NewItem(int AIndex)
{
  using TItem = typename A::TItem;
  // For object arrays the index is ignored and a default object is made; integer arrays get AIndex
  // + 1, so index 0 gives 1, and string arrays get "Text 2" for index 2.
  if constexpr (A::cObjects)
    return std::make_unique<TItem>();
  else if constexpr (std::is_same_v<TItem, std::int32_t>)
    return AIndex + 1;
  else
    return "Text " + std::to_string(AIndex);
}

// The element at AIndex, comparable between two arrays: a value, or the class name of the object.
template <class A> std::string ItemText(const A& AArray, std::int32_t AIndex)
{
  if constexpr (A::cObjects) {
    const auto* lItem = AArray.GetItems(AIndex);
    // Binary streams are compared by their contents through ROValueText; other objects only by
    // class name, with "none" for an empty place.
    if constexpr (std::is_same_v<typename A::TItem, Binary>)
      return ROValueText(lItem);
    else
      return lItem != nullptr ? lItem->ClassName() : "none";
  } else if constexpr (std::is_same_v<typename A::TItem, std::int32_t>) {
    // Value elements are returned by value, so the texts of the integer branch are built from a
    // copy.
    return std::to_string(AArray.GetItems(AIndex));
  } else {
    return AArray.GetItems(AIndex);
  }
}

// Empty fixture: TypeParam is each type of TMembers in turn.
template <class A> class ArrayMember : public testing::Test {
};

using TMembers = testing::Types<TBinaryList, TDBParamArray, TIntegerArray, TParamArray, TParamMetaArray, TROSVDataList,
                                TROVersionInfoList, TSQLStringList, TWideStringArray>;

// Test names are made while static objects are still being built, so they cannot ask the classes.
class TMemberNames {
public:
  // gtest calls this with the type and its position in TMembers, so cNames must keep exactly the
  // order of TMembers.
  template <class A> static std::string GetName(int AIndex)
  {
    static const char* const cNames[] = {"TBinaryList",        "TDBParamArray",   "TIntegerArray",
                                         "TParamArray",        "TParamMetaArray", "TROSVDataList",
                                         "TROVersionInfoList", "TSQLStringList",  "TWideStringArray"};
    // AIndex runs from 0 to 8 for the nine types; a type added to TMembers needs its name at the
    // same position here.
    return cNames[AIndex];
  }
};

// The third argument makes the test names show the class names instead of bare indices.
TYPED_TEST_SUITE(ArrayMember, TMembers, TMemberNames);

TYPED_TEST(ArrayMember, AddGrowsTheCapacityByTheGrowthRule)
{
  // After the n-th Add, the capacity.
  const std::pair<int, std::size_t> cCapacities[] = {{1, 4},   {4, 4},   {5, 8},   {8, 8},   {9, 12},  {12, 12},
                                                     {13, 28}, {29, 44}, {45, 60}, {61, 76}, {77, 95}, {96, 118}};
  TypeParam lArray;
  EXPECT_TRUE(lArray.InnerArray().empty());
  int lAdded = 0;
  // For each pair, add elements until lCount of them exist, then check the capacity.
  for (const auto& [lCount, lCapacity] : cCapacities) {
    while (lAdded < lCount) {
      // Add returns the 0-based index of the new element, so the n-th Add returns n - 1.
      EXPECT_EQ(lArray.Add(NewItem<TypeParam>(lAdded)), lAdded);
      ++lAdded;
    }
    // InnerArray's size is the capacity, which differs from Count whenever spare places exist.
    EXPECT_EQ(lArray.InnerArray().size(), lCapacity) << "after " << lCount << " elements";
    EXPECT_EQ(lArray.Count(), lCount);
  }
}

TYPED_TEST(ArrayMember, IndexErrorsNameTheIndex)
{
  TypeParam lArray;
  lArray.Add(NewItem<TypeParam>(0));
  lArray.Add(NewItem<TypeParam>(1));
  // Returns the EROException's message, or "no error" if the call returns; any other exception
  // type leaves the lambda and fails the test.
  const auto lMessage = [](const std::function<void()>& ACall) {
    try {
      ACall();
    } catch (const EROException& E) {
      return std::string(E.what());
    }
    return std::string("no error");
  };
  // Reading, writing and taking a reference give "Array index out of bounds (n).", while Delete
  // below gives a different message, "Invalid index n".
  EXPECT_EQ(lMessage([&] { lArray.GetItems(2); }), "Array index out of bounds (2).");
  EXPECT_EQ(lMessage([&] { lArray.GetItems(-1); }), "Array index out of bounds (-1).");
  EXPECT_EQ(lMessage([&] { lArray.SetItems(2, NewItem<TypeParam>(0)); }), "Array index out of bounds (2).");
  EXPECT_EQ(lMessage([&] { lArray.GetItemRef(5); }), "Array index out of bounds (5).");
  EXPECT_EQ(lMessage([&] { lArray.Delete(2); }), "Invalid index 2");
  EXPECT_EQ(lMessage([&] { lArray.Delete(-1); }), "Invalid index -1");
  // None of the failing calls may have added or removed an element.
  EXPECT_EQ(lArray.Count(), 2) << "nothing has changed";
  TypeParam lEmpty;
  // On an empty array even index 0 is out of bounds.
  EXPECT_EQ(lMessage([&] { lEmpty.GetItems(0); }), "Array index out of bounds (0).");
}

TYPED_TEST(ArrayMember, DeleteClosesTheGapAndLeavesNoSpareCapacity)
{
  TypeParam lArray;
  for (int i = 0; i < 6; ++i)
    lArray.Add(NewItem<TypeParam>(i));
  // Element 2 is captured before the deletion; after Delete(1) it must sit at index 1.
  const std::string lThird = ItemText(lArray, 2);
  // GetItemRef of an object element is compared only for object arrays, where the object itself
  // moves down.
  const void* lThirdRef = lArray.GetItemRef(2);
  lArray.Delete(1);
  EXPECT_EQ(lArray.Count(), 5);
  // Six Adds gave a capacity of 8; Delete shrinks the inner array to exactly Count, here 5.
  EXPECT_EQ(lArray.InnerArray().size(), 5u);
  EXPECT_EQ(ItemText(lArray, 1), lThird);
  if constexpr (TypeParam::cObjects) {
    EXPECT_EQ(lArray.GetItemRef(1), lThirdRef) << "the element object moves down";
  }
  // Deleting the last index also leaves no spare place.
  lArray.Delete(4);
  EXPECT_EQ(lArray.Count(), 4);
  EXPECT_EQ(lArray.InnerArray().size(), 4u);
}

TYPED_TEST(ArrayMember, ResizeUpDownAndToTheSameCount)
{
  TypeParam lArray;
  for (int i = 0; i < 5; ++i)
    lArray.Add(NewItem<TypeParam>(i));
  // Five Adds give a capacity of 8 by the growth rule (4 → 8).
  ASSERT_EQ(lArray.InnerArray().size(), 8u);
  lArray.Resize(5);
  EXPECT_EQ(lArray.InnerArray().size(), 8u) << "the same count keeps the spare places";

  // Growing to 7 sets the capacity to exactly 7, so the spare place from 8 is lost.
  lArray.Resize(7);
  EXPECT_EQ(lArray.Count(), 7);
  EXPECT_EQ(lArray.InnerArray().size(), 7u);
  // New places hold a fresh object in object arrays, or the default value in value arrays.
  if constexpr (TypeParam::cObjects)
    EXPECT_NE(lArray.GetItems(6), nullptr) << "added places never hold no object";
  else
    EXPECT_EQ(lArray.GetItems(6), typename TypeParam::TItem{});

  lArray.Resize(2);
  EXPECT_EQ(lArray.Count(), 2);
  EXPECT_EQ(lArray.InnerArray().size(), 2u);
  // Resize(0) is allowed and empties the array.
  lArray.Resize(0);
  EXPECT_EQ(lArray.Count(), 0);
}

TYPED_TEST(ArrayMember, NegativeResizeRaisesTheRangeErrorAndChangesNothing)
{
  TypeParam lArray;
  lArray.Add(NewItem<TypeParam>(0));
  const std::string lFirst = ItemText(lArray, 0);
  try {
    // A negative count must raise before anything is touched.
    lArray.Resize(-1);
    FAIL() << "no error raised";
  } catch (const ERangeError& E) {
    EXPECT_STREQ(E.what(), "Fehler bei Bereichsprüfung");
  }
  EXPECT_EQ(lArray.Count(), 1);
  // One Add gave a capacity of 4, and the failed Resize leaves it at 4.
  EXPECT_EQ(lArray.InnerArray().size(), 4u);
  EXPECT_EQ(ItemText(lArray, 0), lFirst);
}

TYPED_TEST(ArrayMember, AssignFromTheSameClassCopiesEveryElement)
{
  TypeParam lSource;
  for (int i = 0; i < 3; ++i)
    lSource.Add(NewItem<TypeParam>(i));
  // A null place in the middle checks that an empty place is copied as empty.
  if constexpr (TypeParam::cObjects)
    lSource.SetItems(1, nullptr);
  TypeParam lTarget;
  // The target's own element must be replaced, not kept: the count after Assign is exactly 3.
  lTarget.Add(NewItem<TypeParam>(9));
  lTarget.Assign(&lSource);
  ASSERT_EQ(lTarget.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ItemText(lTarget, i), ItemText(lSource, i));
    if constexpr (TypeParam::cObjects) {
      if (lSource.GetItems(i) != nullptr) {
        // Each non-null element must be a separate object in the target.
        EXPECT_NE(lTarget.GetItems(i), lSource.GetItems(i)) << "a deep copy shares no element";
      }
    }
  }
}

TYPED_TEST(ArrayMember, AssignFromAnotherArrayClassOrNoneRaisesConvertError)
{
  TypeParam lTarget;
  lTarget.Add(NewItem<TypeParam>(0));
  TIntegerArray lIntegers;
  TSQLStringList lStrings;
  // Picks an array of another class: TSQLStringList when the type under test is TIntegerArray,
  // otherwise TIntegerArray.
  const TROArray& lForeign = std::is_same_v<TypeParam, TIntegerArray> ? static_cast<const TROArray&>(lStrings)
                                                                      : static_cast<const TROArray&>(lIntegers);
  try {
    lTarget.Assign(&lForeign);
    FAIL() << "no error raised";
  } catch (const EConvertError& E) {
    // The message is built from the source's class name followed by the target's class name.
    EXPECT_EQ(std::string(E.what()),
              lForeign.ClassName() + " kann nicht zu " + lTarget.ClassName() + " zugewiesen werden");
  }
  // A null source raises the same error type.
  EXPECT_THROW(lTarget.Assign(nullptr), EConvertError);
  // Neither failing Assign may change the target.
  EXPECT_EQ(lTarget.Count(), 1) << "the array is unchanged";
}

// A published property that tells an object array's elements apart, and how to set it: every struct element
// has one; streams and nested arrays publish none.
template <class A> struct TSearchKey {
  // The primary template has no property, and so no Set; the specializations below name the
  // property to search and a setter that fills it.
  static constexpr const char* cProperty = nullptr;
};
template <> struct TSearchKey<TDBParamArray> {
  static constexpr const char* cProperty = "Name";
  static void Set(TDBParamDesc& AItem, const std::string& AValue) { AItem.SetName(AValue); }
};
template <> struct TSearchKey<TParamArray> {
  static constexpr const char* cProperty = "Name";
  static void Set(TParamDesc& AItem, const std::string& AValue) { AItem.SetName(AValue); }
};
template <> struct TSearchKey<TROSVDataList> {
  static constexpr const char* cProperty = "Vorname";
  static void Set(TROSVData& AItem, const std::string& AValue) { AItem.SetVorname(AValue); }
};
template <> struct TSearchKey<TROVersionInfoList> {
  static constexpr const char* cProperty = "MaxVersion";
  static void Set(TROVersionInfo& AItem, const std::string& AValue) { AItem.SetMaxVersion(AValue); }
};

// Value arrays answer -1 whatever the arguments; object arrays search their elements' published properties
// from the start on, looking at every place, so a start outside the array is an index error.
TYPED_TEST(ArrayMember, SearchByPropertyFollowsTheElementKind)
{
  TypeParam lArray;
  lArray.Add(NewItem<TypeParam>(0));
  const TROVariant lText(std::string("Text 0"));
  // Value arrays give -1 even for a negative start, without raising.
  if constexpr (!TypeParam::cObjects) {
    EXPECT_EQ(lArray.GetIndex("Name", lText), -1);
    EXPECT_EQ(lArray.GetIndex("", TROVariant(std::int64_t{1}), 0, soIgnoreCase), -1);
    EXPECT_EQ(lArray.GetIndex("Name", lText, -1), -1);
  } else if constexpr (TSearchKey<TypeParam>::cProperty != nullptr) {
    const std::string lProperty = TSearchKey<TypeParam>::cProperty;
    // The null place at index 1 lies between the searched start and the match at index 2.
    lArray.Add(nullptr); // an empty place is passed over
    auto lSought = NewItem<TypeParam>(2);
    TSearchKey<TypeParam>::Set(*lSought, "Gesucht");
    lArray.Add(std::move(lSought));
    EXPECT_EQ(lArray.GetIndex(lProperty, TROVariant(std::string("Gesucht"))), 2);
    // Without soIgnoreCase the comparison is exact, so the upper-case text finds nothing.
    EXPECT_EQ(lArray.GetIndex(lProperty, TROVariant(std::string("GESUCHT"))), -1) << "as variants: case counts";
    EXPECT_EQ(lArray.GetIndex(lProperty, TROVariant(std::string("GESUCHT")), 0, soIgnoreCase), 2);
    // A start of 3 lies past the match at 2, so nothing is found.
    EXPECT_EQ(lArray.GetIndex(lProperty, TROVariant(std::string("Gesucht")), 3), -1) << "a start past it";
    EXPECT_EQ(lArray.GetIndex("Unbekannt", TROVariant(std::string("Gesucht"))), -1);
    // A negative start raises for object arrays, unlike value arrays.
    EXPECT_THROW(lArray.GetIndex(lProperty, TROVariant(std::string("Gesucht")), -1), EROException);
  } else {
    // Object arrays with no searchable property still check the start index.
    EXPECT_EQ(lArray.GetIndex("Name", lText), -1);
    EXPECT_EQ(lArray.GetIndex("Size", TROVariant(std::int64_t{0}), 0, soIgnoreCase), -1);
    EXPECT_THROW(lArray.GetIndex("Name", lText, -1), EROException);
  }
}

TYPED_TEST(ArrayMember, ClearReleasesEverything)
{
  TypeParam lArray;
  // Clearing an empty array must not raise.
  lArray.Clear();
  for (int i = 0; i < 3; ++i)
    lArray.Add(NewItem<TypeParam>(i));
  lArray.Clear();
  EXPECT_EQ(lArray.Count(), 0);
  // Clear releases the capacity too, not just the elements.
  EXPECT_TRUE(lArray.InnerArray().empty());
}

TYPED_TEST(ArrayMember, EmptyArrayGoesAsPresenceAndCountZero)
{
  TypeParam lArray;
  TRORecordingSerializer lRecorder;
  // TypeParam::Class is handed as the array's class description, and its name appears in the
  // recorded text with the count 0.
  lRecorder.WriteArray("AValue", &lArray, TypeParam::Class);
  EXPECT_EQ(lRecorder.Text(), "WriteArray AValue=" + TypeParam::Class.ClassName() + "(0)");
}

// The member table: element type information, element class, and the element operation on the wire.
struct TMemberCase {
  // The array whose element description is checked.
  const TROArray* Array;
  const char* ItemType;
  // Null for value elements, which have no class.
  const TROClass* ItemClass;
  // The first serializer operation that WriteComplex records for an element.
  const char* WriteOperation;
};

TEST(ArrayMemberTable, ElementKindsAndClasses)
{
  TBinaryList lBinaries;
  TDBParamArray lDatabases;
  TIntegerArray lIntegers;
  TParamArray lParams;
  TParamMetaArray lMeta;
  TROSVDataList lPersons;
  TROVersionInfoList lVersions;
  TSQLStringList lStatements;
  TWideStringArray lTexts;
  const TMemberCase cCases[] = {
      {&lBinaries, "TROBinaryMemoryStream", &TROBinaryMemoryStream::Class, "WriteBinary"},
      {&lDatabases, "TDBParamDesc", &TDBParamDesc::Class, "WriteStruct"},
      {&lIntegers, "Integer", nullptr, "WriteInteger"},
      {&lParams, "TParamDesc", &TParamDesc::Class, "WriteStruct"},
      {&lMeta, "TParamArray", &TParamArray::Class, "WriteArray"},
      {&lPersons, "TROSVData", &TROSVData::Class, "WriteStruct"},
      {&lVersions, "TROVersionInfo", &TROVersionInfo::Class, "WriteStruct"},
      {&lStatements, "UnicodeString", nullptr, "WriteUnicodeString"},
      {&lTexts, "UnicodeString", nullptr, "WriteUnicodeString"},
  };
  // Each array gets exactly one element so that WriteComplex records an element operation; Add()
  // without arguments creates a default object.
  lBinaries.Add();
  lDatabases.Add();
  lIntegers.Add(0);
  lParams.Add();
  lMeta.Add();
  lPersons.Add();
  lVersions.Add();
  lStatements.Add("");
  lTexts.Add("");
  for (const TMemberCase& lCase : cCases) {
    SCOPED_TRACE(lCase.Array->ClassName());
    EXPECT_EQ(lCase.Array->GetItemType().Name, lCase.ItemType);
    EXPECT_EQ(lCase.Array->GetItemClass(), lCase.ItemClass);
    TRORecordingSerializer lRecorder;
    lCase.Array->WriteComplex(lRecorder);
    ASSERT_FALSE(lRecorder.Entries().empty());
    // Entry 0 is the first element's operation, since the array holds one element.
    EXPECT_EQ(lRecorder.Entries()[0].Operation, lCase.WriteOperation);
    EXPECT_EQ(lRecorder.Entries()[0].Name, "item") << "the element name the serializer base gives";
  }
}

TEST(ValueArray, IndexOfComparesEveryCodeUnit)
{
  TSQLStringList lList;
  lList.Add("Straße");
  lList.Add("STRASSE");
  lList.Add("straße");
  // Only the exact code units match: "Straße" at 0 and "STRASSE" at 1 differ from "straße".
  EXPECT_EQ(lList.IndexOf("straße"), 2);
  // Starting at 1 skips the exact match at 0, and the remaining entries differ in case.
  EXPECT_EQ(lList.IndexOf("Straße", 1), -1);
  // This two-argument GetIndex searches the values themselves, unlike the property search that
  // gives -1 on value arrays.
  EXPECT_EQ(lList.GetIndex("STRASSE", 0), 1);
  // Starts at or past Count give -1 without raising; only a negative start raises.
  EXPECT_EQ(lList.IndexOf("Straße", 3), -1) << "a start at Count";
  EXPECT_EQ(lList.IndexOf("Straße", 10), -1);
  try {
    lList.IndexOf("Straße", -1);
    FAIL() << "no error raised";
  } catch (const EROException& E) {
    EXPECT_STREQ(E.what(), "Array index out of bounds (-1).");
  }
}

TEST(ValueArray, SetItemRefDoesNothingEvenOutOfRange)
{
  TIntegerArray lArray;
  lArray.Add(5);
  std::int32_t lOther = 9;
  // On value arrays SetItemRef changes nothing and raises nothing, even at index 7 of a
  // one-element array.
  EXPECT_NO_THROW(lArray.SetItemRef(0, &lOther));
  EXPECT_NO_THROW(lArray.SetItemRef(7, &lOther));
  EXPECT_EQ(lArray.GetItems(0), 5);
  // GetItemRef returns the address of the place, so reading through it gives the stored 5.
  EXPECT_EQ(*static_cast<std::int32_t*>(lArray.GetItemRef(0)), 5) << "the address of the place";
}

TEST(ValueArray, StringsAreSharedValuesAndAssignSizesOnce)
{
  TWideStringArray lSource;
  lSource.Add("a");
  lSource.Add("b");
  TWideStringArray lTarget;
  lTarget.Assign(&lSource);
  // The target's capacity is exactly the source's count, with no growth steps.
  EXPECT_EQ(lTarget.InnerArray().size(), 2u) << "Assign of a value array sizes the target with Resize";
  EXPECT_EQ(lTarget.GetItems(1), "b");
}

TEST(ObjectArray, SetItemsWithTheSameObjectFreesNothingAndWithAnotherFreesTheOld)
{
  TDBParamArray lArray;
  TDBParamDesc& lFirst = lArray.Add();
  lFirst.SetName("first");
  // Setting a place to the object it already holds must leave that object alive.
  lArray.SetItemRef(0, lArray.GetItemRef(0));
  EXPECT_EQ(lArray.GetItems(0)->Name(), "first") << "the element is still alive";
  // The unique_ptr wraps the same object that the array holds; the array must not free it.
  lArray.SetItems(0, std::unique_ptr<TDBParamDesc>(lArray.GetItems(0)));
  EXPECT_EQ(lArray.GetItems(0)->Name(), "first");
  auto lSecond = std::make_unique<TDBParamDesc>();
  lSecond->SetName("second");
  // Another object takes the place: the array takes ownership of the released pointer, and the old
  // one is freed.
  lArray.SetItemRef(0, lSecond.release());
  EXPECT_EQ(lArray.GetItems(0)->Name(), "second");
}

// A parameter description of a class below TParamDesc, as a caller may put into an array.
class TMyParam : public TParamDesc {
public:
  static const TROClass Class;
  const TROClass& ClassType() const override { return Class; }
};
// The registered description of TMyParam: name, parent class and factory, which lets Assign create
// a copy of the same class.
const TROClass TMyParam::Class{"TMyParam", &TParamDesc::Class, &CreateROComplexType<TMyParam>};

// A database description that notes when it is freed.
class TNotedDesc : public TDBParamDesc {
public:
  static const TROClass Class;
  // Shared by every test; a test clears it before the step whose frees it checks.
  static std::vector<std::string> sFreed;
  const TROClass& ClassType() const override { return Class; }
  // Records the name as the object is destroyed, which gives the order of frees.
  ~TNotedDesc() override { sFreed.push_back(Name()); }
};
const TROClass TNotedDesc::Class{"TNotedDesc", &TDBParamDesc::Class, &CreateROComplexType<TNotedDesc>};
std::vector<std::string> TNotedDesc::sFreed;

TEST(ObjectArray, ResizeFreesFromTheHighestIndexDownAndClearFromTheLowestUp)
{
  TDBParamArray lArray;
  for (const char* lName : {"0", "1", "2", "3", "4"}) {
    auto lDesc = std::make_unique<TNotedDesc>();
    lDesc->SetName(lName);
    lArray.Add(std::move(lDesc));
  }
  TNotedDesc::sFreed.clear();
  // Shrinking from 5 to 3 frees index 4 before index 3.
  lArray.Resize(3);
  EXPECT_EQ(TNotedDesc::sFreed, (std::vector<std::string>{"4", "3"}));
  TNotedDesc::sFreed.clear();
  // Delete frees only the deleted element, and "1" and "2" remain.
  lArray.Delete(0);
  EXPECT_EQ(TNotedDesc::sFreed, (std::vector<std::string>{"0"}));
  TNotedDesc::sFreed.clear();
  lArray.Clear();
  // Clear frees from the lowest index up.
  EXPECT_EQ(TNotedDesc::sFreed, (std::vector<std::string>{"1", "2"}));
}

TEST(ObjectArray, AssignCopiesEachElementAsItsOwnClass)
{
  TParamArray lSource;
  auto lMine = std::make_unique<TMyParam>();
  lMine->SetName("x");
  // Gives the element a one-byte value, so the deep copy also has a stream to duplicate.
  lMine->Value().Write("v", 1);
  lSource.Add(std::move(lMine));
  lSource.Add(nullptr);
  TParamArray lTarget;
  lTarget.Assign(&lSource);
  ASSERT_EQ(lTarget.Count(), 2);
  // The copy is made through the element's own class, not the array's element class TParamDesc.
  EXPECT_EQ(&lTarget.GetItems(0)->ClassType(), &TMyParam::Class);
  EXPECT_NE(lTarget.GetItems(0), lSource.GetItems(0));
  // The held value streams are distinct objects too.
  EXPECT_NE(lTarget.GetItems(0)->HeldValue(), lSource.GetItems(0)->HeldValue());
  EXPECT_EQ(ROValueText(&lTarget), ROValueText(&lSource));
  EXPECT_EQ(lTarget.GetItems(1), nullptr);
}

TEST(ObjectArray, SelfAssignKeepsTheElements)
{
  TROVersionInfoList lList;
  lList.Add().SetModul(3);
  lList.Assign(&lList);
  ASSERT_EQ(lList.Count(), 1);
  EXPECT_EQ(lList.GetItems(0)->Modul(), 3);
}

// Registration in SetUp lets the reader find element classes by name; TearDown removes it so that
// each test starts with empty registries.
class ArrayMessage : public testing::Test {
protected:
  void SetUp() override { ORM_Intf_AppServer_RO_Initialization(); }
  void TearDown() override { ORM_Intf_AppServer_RO_Finalization(); }

  // A as a server's answer writes it and the client reads it back.
  template <class A> std::unique_ptr<A> RoundTrip(const A* AValue, bool ACompress = false)
  {
    TROBinMessage lWriter;
    lWriter.SetUseCompression(ACompress);
    // The message is initialized as a response before any value is written.
    lWriter.InitializeResponse();
    lWriter.Write("AValue", AValue);
    // Finalize must come before WriteToBytes so that the bytes are complete.
    lWriter.Finalize();
    TROBinMessage lReader;
    lReader.ReadFromBytes(lWriter.WriteToBytes());
    std::unique_ptr<A> lValue;
    lReader.Read("AValue", lValue);
    // Every byte must be consumed, so nothing extra was written.
    EXPECT_EQ(lReader.UnreadBytes(), 0);
    return lValue;
  }
};

TEST_F(ArrayMessage, ParamMetaArrayOfParamArraysRoundTripsAndFreesEverything)
{
  TParamMetaArray lMeta;
  for (int lStatement = 0; lStatement < 3; ++lStatement) {
    TParamArray& lParams = lMeta.Add();
    for (int i = 0; i < 40; ++i) {
      TParamDesc& lParam = lParams.Add();
      lParam.SetName("Param" + std::to_string(i));
      // Two of three parameters get a value of 1 to 10 bytes: i = 1 gives 2 bytes, "01", and i = 3
      // gets none.
      if (i % 3 != 0)
        lParam.Value().Write("0123456789", 1 + i % 10);
    }
    // Index 40 of each parameter array is an empty place.
    lParams.Add(nullptr);
  }
  // Index 3 is null and index 4 an empty parameter array.
  lMeta.Add(nullptr);
  lMeta.Add();
  // The same array must survive both the plain and the compressed message.
  for (const bool lCompress : {false, true}) {
    const std::unique_ptr<TParamMetaArray> lRead = RoundTrip(&lMeta, lCompress);
    ASSERT_NE(lRead, nullptr);
    EXPECT_EQ(ROValueText(lRead.get()), ROValueText(&lMeta));
    EXPECT_EQ(lRead->GetItems(3), nullptr);
    EXPECT_EQ(lRead->GetItems(0)->GetItems(40), nullptr);
  }
}

TEST_F(ArrayMessage, AbsentElementsStayAbsentAndAreWrittenAsAbsentAgain)
{
  TBinaryList lBinaries;
  lBinaries.Add(nullptr);
  // A stream of two bytes after the absent one at index 0.
  lBinaries.Add(std::make_unique<Binary>(TBytes{1, 2}));
  TROSVDataList lPersons;
  lPersons.Add(nullptr);
  lPersons.Add().SetGeschlecht(gtWeiblich);
  const auto lBinariesRead = RoundTrip(&lBinaries);
  EXPECT_EQ(lBinariesRead->GetItems(0), nullptr);
  // Writing what was read again gives the original text, so absent places are written as absent.
  EXPECT_EQ(ROValueText(RoundTrip(lBinariesRead.get()).get()), ROValueText(&lBinaries));
  const auto lPersonsRead = RoundTrip(&lPersons);
  EXPECT_EQ(lPersonsRead->GetItems(0), nullptr);
  EXPECT_EQ(lPersonsRead->GetItems(1)->Geschlecht(), gtWeiblich);
  EXPECT_EQ(ROValueText(RoundTrip(lPersonsRead.get()).get()), ROValueText(&lPersons));
  // A null array itself round-trips as null.
  EXPECT_EQ(RoundTrip(static_cast<const TIntegerArray*>(nullptr)), nullptr);
}

TEST_F(ArrayMessage, AnUnregisteredElementClassFailsInTheReader)
{
  TDBParamArray lDatabases;
  lDatabases.Add().SetName("Mandant");
  // The reader cannot find the element class by name once it is removed from the registry.
  UnregisterROClass(TDBParamDesc::Class);
  try {
    RoundTrip(&lDatabases);
    FAIL() << "no error raised";
  } catch (const EROInvalidMessage& E) {
    // The expected fragment is searched for inside the message, so text around it may vary.
    EXPECT_NE(std::string(E.what()).find("names the unknown class \"TDBParamDesc\""), std::string::npos) << E.what();
  }
}

} // namespace
