// The contract's complex types and enumerations: field orders on the wire (the expected tables are
// written out here independently of the code's field tables), the byte value of TParamDesc, Assign,
// and enumeration ordinals.

#include "ORM/ORM.Intf.AppServer.RO.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TROStreamSerializer.h"

#include "tests/support/HexBytes.h"
#include "tests/support/RORecordingSerializer.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a factory for one contract type with the calls expected in declaration order and
// the wire names expected in name order. The third test checks that both lists describe the same
// fields.
struct TFieldOrderCase {
  const char* Name;
  std::function<std::unique_ptr<TROComplexType>()> Create;
  // Each field as "<serializer operation> <wire name>", in declaration order.
  std::vector<std::string> Declared;
  // The wire names in name order (the binary message's order).
  std::vector<std::string> ByName;
};

// gtest prints a parameter with this overload when a test fails, so a failing case shows only its
// type name instead of a raw dump of the struct.
void PrintTo(const TFieldOrderCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

// Keeps everything after the first space, so "WriteInteger Id" gives "Id". An entry without a
// space keeps its whole text, because npos + 1 wraps to 0.
std::vector<std::string> Names(const std::vector<std::string>& ACalls)
{
  std::vector<std::string> lNames;
  for (const std::string& lCall : ACalls)
    lNames.push_back(lCall.substr(lCall.find(' ') + 1));
  return lNames;
}

// Overwrites the first five characters, the length of "Write", with "Read", so "WriteBinary Value"
// becomes "ReadBinary Value". Every Declared entry must start with "Write". The vector is taken by
// value, so the table itself stays unchanged.
std::vector<std::string> AsReads(std::vector<std::string> ACalls)
{
  for (std::string& lCall : ACalls)
    lCall.replace(0, 5, "Read");
  return ACalls;
}

// The ByName lists follow case-insensitive alphabetical order, for example PersNr before PGS and
// Strasse before SVId. Fields declared late, such as Monat or the Storno group, therefore land in
// the middle of the binary message.
const TFieldOrderCase cFieldOrders[] = {
    {"TParamDesc",
     [] { return std::make_unique<TParamDesc>(); },
     {"WriteUnicodeString Name", "WriteBinary Value"},
     {"Name", "Value"}},
    {"TDBParamDesc",
     [] { return std::make_unique<TDBParamDesc>(); },
     {"WriteUnicodeString Name", "WriteInteger Id"},
     {"Id", "Name"}},
    {"TROVersionInfo",
     [] { return std::make_unique<TROVersionInfo>(); },
     {"WriteInteger Modul", "WriteUnicodeString MinVersion", "WriteUnicodeString MaxVersion"},
     {"MaxVersion", "MinVersion", "Modul"}},
    {"TROSVData",
     [] { return std::make_unique<TROSVData>(); },
     {"WriteUnicodeString AbwBtrNr",
      "WriteUnicodeString AbwKK",
      "WriteUnicodeString AbwKKBtrNr",
      "WriteUnicodeString Anschriftzusatz",
      "WriteUnicodeString BtrNr",
      "WriteUnicodeString Datei",
      "WriteDateTime Eintrittsdatum",
      "WriteDateTime Geburtsdatum",
      "WriteUnicodeString Geburtsname",
      "WriteUnicodeString Geburtsort",
      "WriteEnumerated Geschlecht",
      "WriteUnicodeString KK",
      "WriteUnicodeString KKBtrNr",
      "WriteUnicodeString LandKN",
      "WriteUnicodeString Name",
      "WriteUnicodeString Namenszusatz",
      "WriteUnicodeString Ort",
      "WriteInteger PersBrId",
      "WriteUnicodeString PersNr",
      "WriteUnicodeString PGS",
      "WriteUnicodeString PLZ",
      "WriteUnicodeString RVNr",
      "WriteUnicodeString Staat",
      "WriteEnumerated SteuerStatus",
      "WriteUnicodeString Strasse",
      "WriteInteger SVId",
      "WriteEnumerated SVStatus",
      "WriteUnicodeString Titel",
      "WriteUnicodeString Vorname",
      "WriteUnicodeString Vorsatzwort",
      "WriteUnicodeString Werk",
      "WriteInteger Monat",
      "WriteDateTime StornoEintrittsdatum",
      "WriteUnicodeString StornoPGS",
      "WriteEnumerated StornoSteuerStatus",
      "WriteUnicodeString StornoStaat",
      "WriteUnicodeString StornoBtrNr",
      "WriteInteger SVPersNrID"},
     {"AbwBtrNr",
      "AbwKK",
      "AbwKKBtrNr",
      "Anschriftzusatz",
      "BtrNr",
      "Datei",
      "Eintrittsdatum",
      "Geburtsdatum",
      "Geburtsname",
      "Geburtsort",
      "Geschlecht",
      "KK",
      "KKBtrNr",
      "LandKN",
      "Monat",
      "Name",
      "Namenszusatz",
      "Ort",
      "PersBrId",
      "PersNr",
      "PGS",
      "PLZ",
      "RVNr",
      "Staat",
      "SteuerStatus",
      "StornoBtrNr",
      "StornoEintrittsdatum",
      "StornoPGS",
      "StornoStaat",
      "StornoSteuerStatus",
      "Strasse",
      "SVId",
      "SVPersNrID",
      "SVStatus",
      "Titel",
      "Vorname",
      "Vorsatzwort",
      "Werk"}},
};

// The fixture has no setup of its own. Every test body builds a fresh object from the case's
// factory.
class FieldOrder : public testing::TestWithParam<TFieldOrderCase> {};

// The same default-valued object is written and then read, and both directions must visit the
// fields in the same name order.
TEST_P(FieldOrder, BinaryMessageOrderIsTheNameOrder)
{
  const std::unique_ptr<TROComplexType> lObject = GetParam().Create();
  // The second argument is false here and true in the strict-order test. It selects which of the
  // two orders the recording serializer takes the fields in.
  TRORecordingSerializer lWriter(nullptr, false);
  lObject->WriteComplex(lWriter);
  EXPECT_EQ(lWriter.Names(), GetParam().ByName);
  TRORecordingSerializer lReader(nullptr, false);
  lObject->ReadComplex(lReader);
  EXPECT_EQ(lReader.Names(), GetParam().ByName);
}

// In strict order, writing first announces the class and then visits the fields exactly as
// declared.
TEST_P(FieldOrder, StrictOrderIsTheDeclarationOrderAfterTheClass)
{
  const std::unique_ptr<TROComplexType> lObject = GetParam().Create();
  TRORecordingSerializer lWriter(nullptr, true);
  lObject->WriteComplex(lWriter);
  // For the TParamDesc case this yields "ChangeClass TParamDesc" followed by the two declared
  // calls.
  std::vector<std::string> lExpected = {"ChangeClass " + std::string(GetParam().Name)};
  lExpected.insert(lExpected.end(), GetParam().Declared.begin(), GetParam().Declared.end());
  EXPECT_EQ(lWriter.Calls(), lExpected);

  TRORecordingSerializer lReader(nullptr, true);
  lObject->ReadComplex(lReader);
  EXPECT_EQ(lReader.Calls(), AsReads(GetParam().Declared)) << "reading announces no class";
}

// Sorting both lists compares only the set of "operation name" entries. This proves the name order
// writes each declared field with the same serializer operation. It also proves it neither drops
// nor adds one.
TEST_P(FieldOrder, NameOrderHoldsTheSameFieldsOfTheSameKinds)
{
  const std::unique_ptr<TROComplexType> lObject = GetParam().Create();
  TRORecordingSerializer lWriter(nullptr, false);
  lObject->WriteComplex(lWriter);
  std::vector<std::string> lByName = lWriter.Calls();
  std::vector<std::string> lDeclared = GetParam().Declared;
  std::sort(lByName.begin(), lByName.end());
  std::sort(lDeclared.begin(), lDeclared.end());
  EXPECT_EQ(lByName, lDeclared);
  // This guards the table itself: ByName must list as many names as Declared has calls.
  EXPECT_EQ(Names(GetParam().Declared).size(), GetParam().ByName.size());
}

// The case Name becomes the test name suffix, so each type reports as its own test.
INSTANTIATE_TEST_SUITE_P(ContractTypes, FieldOrder, testing::ValuesIn(cFieldOrders),
                         [](const testing::TestParamInfo<TFieldOrderCase>& AInfo) { return AInfo.param.Name; });

// A serializer over a stream of its own, as the binary message uses it.
class TSerializer : public TROStreamSerializer {
public:
  // FStream is constructed before this body runs, so the storage reference points at a live member
  // that lives as long as the serializer.
  TSerializer() { SetStorageRef(&FStream); }
  explicit TSerializer(const TBytes& ABytes) : FStream(ABytes) { SetStorageRef(&FStream); }
  // Copies exactly Size() bytes from the stream's memory, so the result holds only what was
  // written.
  TBytes Written() const { return TBytes(FStream.Memory(), FStream.Memory() + FStream.Size()); }

private:
  TBytesStream FStream;
};

// Value() creates the stream on first use, while HeldValue() only reports it without creating one.
// The two writes differ only in the bytes after the name.
TEST(ParamDescValue, NeverReadIsWrittenWithoutAStreamAndOneReadMakesAnEmptyOne)
{
  TParamDesc lDesc;
  lDesc.SetName("A");
  TSerializer lWriter;
  lDesc.WriteComplex(lWriter);
  EXPECT_EQ(BytesHex(lWriter.Written()), BytesHex(HexBytes("01 00 00 00 41 00  00")));
  EXPECT_EQ(lDesc.HeldValue(), nullptr) << "writing never creates a stream";

  // This is called only for its side effect of creating an empty held stream.
  lDesc.Value();
  TSerializer lAfterRead;
  lDesc.WriteComplex(lAfterRead);
  EXPECT_EQ(BytesHex(lAfterRead.Written()), BytesHex(HexBytes("01 00 00 00 41 00  01 00 00 00 00")));
  EXPECT_EQ(&lDesc.Value(), lDesc.HeldValue()) << "later reads return the same stream";
}

TEST(ParamDescValue, ReadWithoutAStreamFreesTheHeldOneAndHoldsNone)
{
  TParamDesc lDesc;
  // Value() here creates the stream and fills it, so a held stream exists before the read.
  lDesc.Value().Write("old", 3);
  TSerializer lReader(HexBytes("01 00 00 00 42 00  00"));
  lDesc.ReadComplex(lReader);
  EXPECT_EQ(lDesc.Name(), "B");
  EXPECT_EQ(lDesc.HeldValue(), nullptr);
  // After the read frees the held stream, Value() creates a fresh one, so the old three bytes are
  // gone.
  EXPECT_EQ(lDesc.Value().Size(), 0) << "a new empty stream";
}

// The message carries a two-byte stream, which must replace the three bytes written before the
// read.
TEST(ParamDescValue, ReadWithAStreamReplacesTheHeldOne)
{
  TParamDesc lDesc;
  lDesc.Value().Write("old", 3);
  TSerializer lReader(HexBytes("00 00 00 00  01 02 00 00 00 AA BB"));
  lDesc.ReadComplex(lReader);
  ASSERT_NE(lDesc.HeldValue(), nullptr);
  EXPECT_EQ(lDesc.HeldValue()->ToBytes(), (TBytes{0xAA, 0xBB}));
}

// SetValue hands ownership of the previous stream back to the caller. Passing nullptr returns the
// stream holding {1} and leaves the object with none.
TEST(ParamDescValue, SetValueHandsTheReplacedStreamBack)
{
  TParamDesc lDesc;
  Binary& lFirst = lDesc.Value();
  std::unique_ptr<Binary> lReplaced = lDesc.SetValue(std::make_unique<Binary>(TBytes{1}));
  EXPECT_EQ(lReplaced.get(), &lFirst);
  EXPECT_EQ(lDesc.SetValue(nullptr)->ToBytes(), TBytes{1});
  EXPECT_EQ(lDesc.HeldValue(), nullptr);
}

// The final check shows a deep copy: appending "d" to the source afterwards leaves the target's
// "abc" untouched.
TEST(ParamDescAssign, CopiesTheStreamContentWithoutSharingIt)
{
  TParamDesc lSource;
  lSource.SetName("Datum");
  lSource.Value().Write("abc", 3);
  TParamDesc lTarget;
  lTarget.Assign(&lSource);
  EXPECT_EQ(lTarget.Name(), "Datum");
  ASSERT_NE(lTarget.HeldValue(), nullptr);
  EXPECT_NE(lTarget.HeldValue(), lSource.HeldValue());
  EXPECT_EQ(lTarget.HeldValue()->ToBytes(), lSource.HeldValue()->ToBytes());
  lSource.Value().Write("d", 1);
  EXPECT_EQ(lTarget.HeldValue()->ToBytes(), (TBytes{'a', 'b', 'c'}));
}

// When the source never created a stream, Assign discards the target's stream rather than keeping
// the stale "abc".
TEST(ParamDescAssign, FromASourceWithoutStreamFreesTheTargetsStream)
{
  TParamDesc lTarget;
  lTarget.Value().Write("abc", 3);
  const TParamDesc lSource;
  lTarget.Assign(&lSource);
  EXPECT_EQ(lTarget.HeldValue(), nullptr);
  EXPECT_EQ(lTarget.Value().Size(), 0);
}

// ROValueText compares every field at once. SVStatus is also checked directly, as an enumeration
// field set to a non-default value.
TEST(ComplexTypeAssign, CopiesEveryFieldFromItsOwnClass)
{
  TROSVData lSource;
  lSource.SetVorname("Anna");
  lSource.SetGeburtsdatum(31000.5);
  lSource.SetSVStatus(svAnmelden);
  lSource.SetMonat(12);
  lSource.SetStornoBtrNr("77");
  TROSVData lTarget;
  lTarget.Assign(&lSource);
  EXPECT_EQ(ROValueText(&lTarget), ROValueText(&lSource));
  EXPECT_EQ(lTarget.SVStatus(), svAnmelden);
}

// Assign from an unrelated class returns without error and leaves Modul at 3. Only a null source
// raises.
TEST(ComplexTypeAssign, AnotherClassChangesNothingAndNoneRaisesConvertError)
{
  TDBParamDesc lSource;
  lSource.SetName("x");
  TROVersionInfo lTarget;
  lTarget.SetModul(3);
  EXPECT_NO_THROW(lTarget.Assign(&lSource));
  EXPECT_EQ(lTarget.Modul(), 3);
  // A try/catch is used instead of EXPECT_THROW so that the error text, which names the target
  // class, can be checked too.
  try {
    lTarget.Assign(nullptr);
    FAIL() << "no error raised";
  } catch (const EConvertError& E) {
    EXPECT_STREQ(E.what(), "nil kann nicht zu TROVersionInfo zugewiesen werden");
  }
}

TEST(ComplexTypeClone, IsANewObjectOfTheSameClassWithEqualFields)
{
  TDBParamDesc lSource;
  lSource.SetName("Mandant");
  lSource.SetId(4);
  const std::unique_ptr<TROComplexType> lClone = lSource.Clone();
  // Clone must produce the exact class, compared by identity of the class object, not just an
  // object with a TROComplexType base.
  EXPECT_EQ(&lClone->ClassType(), &TDBParamDesc::Class);
  EXPECT_EQ(ROValueText(lClone.get()), ROValueText(&lSource));
}

// Each case holds the bytes of one serialized ordinal and a reader that turns it into the
// enumeration value's name.
struct TOrdinalCase {
  const char* Hex;
  std::function<std::string(TROSerializer&)> Read;
  const char* Expected;
};

// Reads into a value-initialized E under the name "v" and maps the result through EnumNames. at()
// would throw std::out_of_range for an ordinal past the names.
template <class E> std::function<std::string(TROSerializer&)> ReadEnum()
{
  return [](TROSerializer& ASerializer) {
    E lValue{};
    TROValueTraits<E>::Read(ASerializer, "v", lValue, 0);
    return TypeInfo<E>().EnumNames.at(lValue);
  };
}

// The same ordinal selects different names in different enumerations, as the two cases with
// ordinal 1 show.
TEST(EnumerationOrdinal, SelectsTheValueAtThatPosition)
{
  const TOrdinalCase lCases[] = {
      {"03 00 00 00", ReadEnum<TROSVStatus>(), "svAngemeldet"},
      {"04 00 00 00", ReadEnum<TROSVStatus>(), "svAnmelden"},
      {"01 00 00 00", ReadEnum<TROZinssatz>(), "zz1Bis5Jahre"},
      {"02 00 00 00", ReadEnum<TROGeschlecht>(), "gtWeiblich"},
      {"01 00 00 00", ReadEnum<TROSteuerStatus>(), "stAGPartnerAbkoemmling"},
  };
  for (const TOrdinalCase& lCase : lCases) {
    TSerializer lReader(HexBytes(lCase.Hex));
    EXPECT_EQ(lCase.Read(lReader), lCase.Expected);
  }
}

// The expected EROInvalidMessage comes from the serializer's read itself. An ordinal reaching
// EnumNames.at would raise std::out_of_range instead.
TEST(EnumerationOrdinal, OutsideTheEnumerationIsRefused)
{
  TSerializer lReader(HexBytes("05 00 00 00"));
  EXPECT_THROW(ReadEnum<TROSVStatus>()(lReader), EROInvalidMessage);
}

} // namespace
