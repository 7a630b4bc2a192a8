#include "platform/rtl/FormatSettings.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatSettings, EnglishAndGermanFromIcu)
{
  const TFormatSettings lEnglish = TFormatSettings::Create("en_US");
  const TFormatSettings lGerman = TFormatSettings::Create("de_DE");
  struct TTextField {
    std::string TFormatSettings::*Field;
    const char* English;
    const char* German;
  };
  const TTextField lTexts[] = {
      {&TFormatSettings::DecimalSeparator, ".", ","},
      {&TFormatSettings::ThousandSeparator, ",", "."},
      {&TFormatSettings::ListSeparator, ",", ";"},
      {&TFormatSettings::CurrencyString, "$", "€"},
      {&TFormatSettings::DateSeparator, "/", "."},
      {&TFormatSettings::TimeSeparator, ":", ":"},
      {&TFormatSettings::ShortDateFormat, "M/d/yyyy", "dd.MM.yyyy"},
      {&TFormatSettings::LongDateFormat, "dddd, MMMM d, yyyy", "dddd, d. MMMM yyyy"},
      {&TFormatSettings::ShortTimeFormat, "h:nn AMPM", "hh:nn"},
      {&TFormatSettings::LongTimeFormat, "h:nn:ss AMPM", "hh:nn:ss"},
      {&TFormatSettings::TimeAMString, "AM", "AM"},
      {&TFormatSettings::NormalizedLocaleName, "en-US", "de-DE"},
  };
  for (const TTextField& lText : lTexts) {
    EXPECT_EQ(lEnglish.*lText.Field, lText.English);
    EXPECT_EQ(lGerman.*lText.Field, lText.German);
  }
  // "$1" and "-$1"; "1 $" and "-1 $".
  EXPECT_EQ(lEnglish.CurrencyFormat, 0);
  EXPECT_EQ(lEnglish.NegCurrFormat, 1);
  EXPECT_EQ(lGerman.CurrencyFormat, 3);
  EXPECT_EQ(lGerman.NegCurrFormat, 8);
  EXPECT_EQ(lEnglish.CurrencyDecimals, 2);
  EXPECT_EQ(lGerman.CurrencyDecimals, 2);

  const std::array<std::string, 12> lGermanMonths = {"Januar",    "Februar", "März",     "April",
                                                     "Mai",       "Juni",    "Juli",     "August",
                                                     "September", "Oktober", "November", "Dezember"};
  EXPECT_EQ(lGerman.LongMonthNames, lGermanMonths);
  EXPECT_EQ(lEnglish.LongMonthNames[2], "March");
  EXPECT_EQ(lEnglish.ShortMonthNames[11], "Dec");
  EXPECT_EQ(lEnglish.LongDayNames[0], "Sunday");
  EXPECT_EQ(lGerman.LongDayNames[1], "Montag");
  EXPECT_EQ(lEnglish.ShortDayNames[6], "Sat");
  EXPECT_EQ(TFormatSettings::Create("de-DE"), lGerman);
}

TEST(FormatSettings, UnknownLocalesRaiseRatherThanGiveOtherData)
{
  for (const char* lName : {"xx_YY", "de_XX", "", "not a locale"})
    EXPECT_THROW(TFormatSettings::Create(lName), EConvertError) << lName;
}

TEST(FormatSettings, InvariantConventions)
{
  const TFormatSettings lInvariant = TFormatSettings::Invariant();
  EXPECT_EQ(lInvariant.DecimalSeparator, ".");
  EXPECT_EQ(lInvariant.ThousandSeparator, ",");
  EXPECT_EQ(lInvariant.CurrencyString, "¤");
  EXPECT_EQ(lInvariant.ShortDateFormat, "MM/dd/yyyy");
  EXPECT_EQ(lInvariant.LongMonthNames[2], "March");
  EXPECT_EQ(lInvariant.LongDayNames[0], "Sunday");
}

} // namespace
