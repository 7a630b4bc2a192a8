/*
 * Tests TFileVersionRec, a four-field version with an empty state. It covers Create, parsing of
 * dotted text with FromString, comparison, and the implicit conversions to and from text. The
 * parameterized suites show each case by its name, through PrintTo and a name generator.
 */
#include "RTL/RTL.Func.FileVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(TFileVersionRec, CreateMarksEmptinessNotTheNumbers)
{
  EXPECT_EQ(TFileVersionRec::Create(true).ToString(), "");
  EXPECT_EQ(TFileVersionRec::Create(false).ToString(), ""); // the flag's value does not enter
  EXPECT_EQ(TFileVersionRec().ToString(), "");
  EXPECT_EQ(TFileVersionRec::Create(0, 0, 0, 0).ToString(), "0.0.0.0");
  EXPECT_EQ(TFileVersionRec::Create(65535, 1, 2, 65534).ToString(), "65535.1.2.65534");
}

struct TParseCase {
  const char* Name;
  std::string Text;
  const char* Expected; // text form of the result; "" for the empty record

  // The case's name in place of its bytes in test listings.
  friend void PrintTo(const TParseCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }
};

class FileVersionFromStringTest : public testing::TestWithParam<TParseCase> {};

TEST_P(FileVersionFromStringTest, GivesVersion)
{
  EXPECT_EQ(TFileVersionRec::FromString(GetParam().Text).ToString(), GetParam().Expected);
}

// Each field keeps its low 16 bits: 70000 − 65536 = 4464, −1 becomes 65535, and 65537 becomes 1.
// Values outside 32 bits give 0, while 2147483647 keeps 65535. Missing or empty items become 0,
// and items past the fourth are dropped. A blank ends an item, and text that is not a plain
// decimal number gives 0. A quoted "1.2" is one item, so it is 0 and the 3 moves to the second
// field. A zero character ends the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileVersionFromStringTest,
    testing::Values(
        TParseCase{"Full", "1.2.3.4", "1.2.3.4"}, TParseCase{"TwoItems", "1.2", "1.2.0.0"},
        TParseCase{"EmptyText", "", ""}, TParseCase{"BlanksOnly", "   ", ""},
        TParseCase{"ControlCharactersOnly", "\t\r\n \x01", ""}, TParseCase{"SingleWord", "word", "0.0.0.0"},
        TParseCase{"FifthItemIgnored", "1.2.3.4.5", "1.2.3.4"},
        TParseCase{"BlankAndWordAfter", "1.2.3.4 word", "1.2.3.4"},
        TParseCase{"BlankEndsItem", "1.2 word.3", "1.2.0.3"}, TParseCase{"EmptyMiddleItem", "1..3", "1.0.3.0"},
        TParseCase{"LeadingPoint", ".1", "0.1.0.0"}, TParseCase{"TrailingPoint", "1.", "1.0.0.0"},
        TParseCase{"BlanksAroundPoints", "  1 . 2\t.3 ", "1.2.3.0"},
        TParseCase{"BlankBetweenPoints", "1. .2", "1.0.2.0"}, TParseCase{"LowSixteenBits", "70000.1.1.1", "4464.1.1.1"},
        TParseCase{"NegativeWraps", "-1.65537.+7", "65535.1.7.0"},
        TParseCase{"OutsideInt32", "4294967296.2147483648.2147483647", "0.0.65535.0"},
        TParseCase{"NoHexOrFraction", "0x10.$10.1e3.2,5", "0.0.0.0"},
        TParseCase{"QuotedItems", "\"1\".\"2\"\"\".3", "1.0.3.0"},
        TParseCase{"QuotedItemKeepsPoints", "\"1.2\".3", "0.3.0.0"}, TParseCase{"UnclosedQuote", "\"1.2", "0.0.0.0"},
        TParseCase{"ZeroCharacterEndsText", std::string("1.2\0.3", 6), "1.2.0.0"},
        TParseCase{"NonAsciiIsPartOfItem", "1.2\xC3\xA9.3", "1.0.3.0"}),
    [](const testing::TestParamInfo<TParseCase>& AInfo) { return AInfo.param.Name; });

struct TCompareCase {
  const char* Name;
  TFileVersionRec Left;
  TFileVersionRec Right;
  bool Greater;
  bool Equal;

  // The case's name in place of its bytes in test listings.
  friend void PrintTo(const TCompareCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }
};

class FileVersionCompareTest : public testing::TestWithParam<TCompareCase> {};

TEST_P(FileVersionCompareTest, GreaterThanAndEqual)
{
  const TCompareCase& lCase = GetParam();
  EXPECT_EQ(lCase.Left.GreaterThan(lCase.Right), lCase.Greater);
  EXPECT_EQ(lCase.Left > lCase.Right, lCase.Greater);
  EXPECT_EQ(lCase.Left.Equal(lCase.Right), lCase.Equal);
  EXPECT_EQ(lCase.Left == lCase.Right, lCase.Equal);
}

// The empty record shared by the comparison cases.
const TFileVersionRec cEmpty = TFileVersionRec::Create(true);

INSTANTIATE_TEST_SUITE_P(
    Cases, FileVersionCompareTest,
    testing::Values(TCompareCase{"EmptyWithEmpty", cEmpty, cEmpty, false, true},
                    TCompareCase{"EmptyWithZero", cEmpty, TFileVersionRec(0, 0, 0, 0), false, true},
                    TCompareCase{"ZeroWithEmpty", TFileVersionRec(0, 0, 0, 0), cEmpty, false, true},
                    TCompareCase{"VersionWithEmpty", TFileVersionRec(1, 0, 0, 0), cEmpty, true, false},
                    TCompareCase{"FourthWithEmpty", TFileVersionRec(0, 0, 0, 1), cEmpty, true, false},
                    TCompareCase{"EmptyWithVersion", cEmpty, TFileVersionRec(1, 0, 0, 0), false, false},
                    TCompareCase{"FourthNumeric", "1.2.3.10", "1.2.3.9", true, false},
                    TCompareCase{"FourthLower", "1.2.3.9", "1.2.3.10", false, false},
                    TCompareCase{"Same", "1.2.3.4", "1.2.3.4", false, true},
                    TCompareCase{"FirstDecides", "2.0.0.0", "1.65535.65535.65535", true, false},
                    TCompareCase{"SecondDecides", "1.2.0.0", "1.1.9.9", true, false},
                    TCompareCase{"ThirdDecides", "0.0.1.0", "0.0.0.9", true, false},
                    TCompareCase{"LowerFirst", "1.9.9.9", "2.0.0.0", false, false}),
    [](const testing::TestParamInfo<TCompareCase>& AInfo) { return AInfo.param.Name; });

TEST(TFileVersionRec, ConvertsImplicitlyBothWays)
{
  // Text converts to a record and back. Short text is padded with zeros, blank text gives the
  // empty record, which prints as "", and text compares directly with ==.
  const TFileVersionRec lFromText = std::string("1.2.3.4");
  const std::string lText = lFromText;
  EXPECT_EQ(lText, "1.2.3.4");
  const TFileVersionRec lShort = "1.2";
  EXPECT_EQ(static_cast<std::string>(lShort), "1.2.0.0");
  const std::string lBlank = TFileVersionRec("  ");
  EXPECT_EQ(lBlank, "");
  EXPECT_TRUE(lFromText == "1.2.3.4");
}

} // namespace
