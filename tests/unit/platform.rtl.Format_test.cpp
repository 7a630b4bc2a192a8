#include "platform/rtl/Format.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Conventions made here, so that the directives are checked apart from any locale data.
TFormatSettings GermanStyle()
{
  TFormatSettings lSettings;
  lSettings.DecimalSeparator = ",";
  lSettings.ThousandSeparator = ".";
  lSettings.CurrencyString = "€";
  lSettings.CurrencyFormat = 3;
  lSettings.NegCurrFormat = 8;
  lSettings.CurrencyDecimals = 2;
  return lSettings;
}

struct TFormatCase {
  const char* Format;
  std::vector<TVarRec> Args;
  const char* Expected;
};

void ExpectAll(const std::vector<TFormatCase>& ACases, const TFormatSettings& ASettings)
{
  for (const TFormatCase& lCase : ACases) {
    try {
      EXPECT_EQ(Format(lCase.Format, lCase.Args, ASettings), lCase.Expected) << lCase.Format;
    } catch (const Exception& lError) {
      ADD_FAILURE() << lCase.Format << " raised " << lError.what();
    }
  }
}

TEST(Format, IntegersTextsAndPointers)
{
  constexpr auto cInt64Min = std::numeric_limits<std::int64_t>::min();
  constexpr auto cUInt64Max = std::numeric_limits<std::uint64_t>::max();
  int lObject = 0;
  ExpectAll(
      {
          {"Wert: %d.", {42}, "Wert: 42."},
          {"%d|%5d|%-5d|%.4d", {-42, 42, 42, -42}, "-42|   42|42   |-0042"},
          {"%d %d", {cInt64Min, cUInt64Max}, "-9223372036854775808 18446744073709551615"},
          {"%u %u %u", {-1, std::int64_t{-1}, 7u}, "4294967295 18446744073709551615 7"},
          {"%x %.4x %X %x", {255, 255, -1, std::int64_t{-1}}, "FF 00FF FFFFFFFF FFFFFFFFFFFFFFFF"},
          {"%D%U%S", {1, 2, "c"}, "12c"},
          {"[%s] [%6s] [%-6s] [%.2s]", {"abc", "März", "März", "März"}, "[abc] [  März] [März  ] [Mä]"},
          // Width and precision count UTF-16 units: the emoji takes two and is never cut in half.
          {"[%.3s] [%.2s] [%4s]", {"a😀b", "a😀b", "😀"}, "[a😀] [a] [  😀]"},
          // A byte that starts no valid sequence counts as one character, and a cut sequence never
          // reads past the text.
          {"[%3s] [%.1s]", {"\xFF", "\xE2\x82"}, "[  \xFF] [\xE2]"},
          {"%s%s%s", {'x', std::string("y"), std::string_view("z")}, "xyz"},
          {"[%s]", {static_cast<const char*>(nullptr)}, "[]"},
          {"%p %p", {nullptr, reinterpret_cast<void*>(0xBEEF)}, "0000000000000000 000000000000BEEF"},
          {"%p", {&lObject}, Format("%.16x", {reinterpret_cast<std::uint64_t>(&lObject)}, GermanStyle()).c_str()},
          {"100%% %s%%", {"sicher"}, "100% sicher%"},
          {"ohne Direktive", {1, 2}, "ohne Direktive"},
      },
      GermanStyle());
}

TEST(Format, IndexAndStarArguments)
{
  ExpectAll(
      {
          {"%1:s %0:s", {"a", "b"}, "b a"},
          {"%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"},
          {"[%*d] [%-*d] [%*d]", {4, 7, 4, 7, -4, 7}, "[   7] [7   ] [7   ]"},
          {"%.*f|%.*s", {3, 3.14159, 2, "abc"}, "3,142|ab"},
          {"%*:s", {1, "x"}, "x"},
          {"%2:*.*f", {0, 0, 6, 1, 2.25}, "   2,3"},
          {"[%.*d]", {-3, 5}, "[5]"},
      },
      GermanStyle());
}

TEST(Format, FloatingPointUnderTheGivenConventions)
{
  const double cNaN = std::numeric_limits<double>::quiet_NaN();
  const double cInfinity = std::numeric_limits<double>::infinity();
  ExpectAll(
      {
          {"%f|%.3f|%.0f|%8.1f|", {1234.5, -3.14159, 1234.5, 2.25}, "1234,50|-3,142|1235|     2,3|"},
          // Half away from zero on the value's 17 significant digits: 0.125 is exact, 2.675 lies below.
          {"%.2f %.2f %.2f %.0f", {0.125, 2.675, -0.125, -2.5}, "0,13 2,67 -0,13 -3"},
          {"%.2f %.1f %f", {-0.001, -0.04, -0.0}, "0,00 0,0 0,00"},
          {"%f", {1e20}, "100000000000000000000,00"},
          {"%n|%.0n|%.3n|%n", {1234567.891, 999.5, -0.5, 12.0}, "1.234.567,89|1.000|-0,500|12,00"},
          {"%e|%.3e|%.1e", {1234.5, -0.00012345, 0.0}, "1,23450000000000E+003|-1,23E-004|0E+000"},
          {"%.2e", {9.999e99}, "1,0E+100"},
          {"%g|%g|%g|%g|%g", {1234.5, 1e20, 0.00001, 1.5e-7, 0.0}, "1234,5|1E20|0,00001|1,5E-7|0"},
          {"%g|%.3g|%g", {1.0 / 3, 9999.0, 1e15}, "0,333333333333333|1E4|1E15"},
          {"%g|%g", {1e14, -2.5}, "100000000000000|-2,5"},
          {"%m|%m|%.0m|%.0m", {1234.5, -1234.5, 0.4, -0.4}, "1.234,50 €|-1.234,50 €|0 €|0 €"},
          {"%f|%e|%m|%6g|", {cNaN, cInfinity, -cInfinity, cNaN}, "NAN|INF|-INF|   NAN|"},
          // At most 18 decimals, and a double holds 17 significant digits.
          {"%.30f", {0.1}, "0,100000000000000010"},
      },
      GermanStyle());
}

TEST(Format, CurrencyLayouts)
{
  TFormatSettings lSettings = GermanStyle();
  lSettings.CurrencyString = "EUR";
  lSettings.DecimalSeparator = ".";
  lSettings.ThousandSeparator = ",";
  struct TLayoutCase {
    std::uint8_t CurrencyFormat, NegCurrFormat;
    const char* Expected;
  };
  const TLayoutCase lCases[] = {
      {0, 0, "EUR1,234.50 (EUR1,234.50)"},   {1, 4, "1,234.50EUR (1,234.50EUR)"},
      {2, 12, "EUR 1,234.50 EUR -1,234.50"}, {3, 15, "1,234.50 EUR (1,234.50 EUR)"},
      {0, 3, "EUR1,234.50 EUR1,234.50-"},    {3, 13, "1,234.50 EUR 1,234.50- EUR"},
  };
  for (const TLayoutCase& lCase : lCases) {
    lSettings.CurrencyFormat = lCase.CurrencyFormat;
    lSettings.NegCurrFormat = lCase.NegCurrFormat;
    EXPECT_EQ(Format("%m %m", {1234.5, -1234.5}, lSettings), lCase.Expected) << int(lCase.NegCurrFormat);
  }
  lSettings.NegCurrFormat = 16;
  EXPECT_THROW(Format("%m", {-1.0}, lSettings), EConvertError);
  EXPECT_EQ(Format("%m", {1.0}, lSettings), "1.00 EUR");
}

TEST(Format, BadDirectivesAndArgumentsRaise)
{
  const TFormatCase lCases[] = {
      {"Preis: %q", {1}, "Invalid format directive \"%q\" at position 8: unknown type \"q\""},
      {"abc %", {1}, "Invalid format directive \"%\" at position 5: the format ends inside it"},
      {"%-5.2", {1}, "Invalid format directive \"%-5.2\" at position 1: the format ends inside it"},
      {"%d und %d", {1}, "Invalid format directive \"%d\" at position 8: argument 1 is missing (1 given)"},
      {"%s", {}, "Invalid format directive \"%s\" at position 1: argument 0 is missing (0 given)"},
      {"%3:d", {1}, "Invalid format directive \"%3:d\" at position 1: argument 3 is missing (1 given)"},
      {"%d",
       {1.5},
       "Invalid format directive \"%d\" at position 1: argument 0 is a floating-point value, not an integer"},
      {"%f",
       {1},
       "Invalid format directive \"%f\" at position 1: argument 0 is an integer, not a floating-point value"},
      {"%s", {7}, "Invalid format directive \"%s\" at position 1: argument 0 is an integer, not a text"},
      {"%x", {"FF"}, "Invalid format directive \"%x\" at position 1: argument 0 is a text, not an integer"},
      {"%p", {"x"}, "Invalid format directive \"%p\" at position 1: argument 0 is a text, not a pointer"},
      {"%m",
       {nullptr},
       "Invalid format directive \"%m\" at position 1: argument 0 is a pointer, not a floating-point value"},
      {"%*d", {"5", 1}, "Invalid format directive \"%*\" at position 1: argument 0 is a text, not an integer"},
      {"%*:d", {-1, 1}, "Invalid format directive \"%*:\" at position 1: the index -1 is negative"},
      {"%99999999999999999999d",
       {1},
       "Invalid format directive \"%99999999999999999999\" at position 1: the index or width is larger than 1000000"},
      {"%.*f",
       {std::int64_t{1} << 40, 1.0},
       "Invalid format directive \"%.*\" at position 1: the precision is larger than 1000000"},
      {"%5-d", {1}, "Invalid format directive \"%5-\" at position 1: unknown type \"-\""},
      {"%-:d", {1}, "Invalid format directive \"%-:\" at position 1: unknown type \":\""},
  };
  for (const TFormatCase& lCase : lCases) {
    try {
      const std::string lResult = Format(lCase.Format, lCase.Args, GermanStyle());
      ADD_FAILURE() << lCase.Format << " gave \"" << lResult << "\"";
    } catch (const EConvertError& lError) {
      EXPECT_STREQ(lError.what(), lCase.Expected);
    }
  }
}

} // namespace
