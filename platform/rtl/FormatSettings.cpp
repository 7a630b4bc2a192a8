/*
 * Builds a TFormatSettings from ICU's data for one named locale, or returns fixed invariant
 * conventions. Create first checks the name against ICU's list of available locales. It then fills
 * the record in order: number symbols, currency layout, date and time formats, month, day and
 * AM/PM names, and the language tag. ICU reports trouble through a UErrorCode or through a null or
 * unexpected object. Check and Fail turn each such case into an EConvertError naming the locale
 * and what was being read.
 */
#include "platform/rtl/FormatSettings.h"

#include "platform/rtl/LocalePatterns.h"
#include "platform/rtl/SysUtils.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uloc.h>

#include <cstring>
#include <memory>

namespace {

std::string ToUtf8(const icu::UnicodeString& AText)
{
  std::string lResult;
  // toUTF8String appends to its argument, so the result starts empty.
  AText.toUTF8String(lResult);
  return lResult;
}

[[noreturn]] void Fail(UErrorCode AStatus, const char* AWhat, const icu::Locale& ALocale)
{
  throw EConvertError(std::string("Cannot read the ") + AWhat + " of locale \"" + ALocale.getName() +
                      "\": " + u_errorName(AStatus));
}

void Check(UErrorCode AStatus, const char* AWhat, const icu::Locale& ALocale)
{
  if (U_FAILURE(AStatus))
    Fail(AStatus, AWhat, ALocale);
}

// ICU quietly falls back to its root data (or to the process locale) for a name it does not know;
// only a locale of its own list is taken, so that a misspelt name is an error and not other data.
icu::Locale KnownLocale(const std::string& ALocaleName)
{
  const icu::Locale lLocale(ALocaleName.c_str());
  // The names of the list, not Locale objects: building ~800 of those cost more than the rest of the
  // start-up's format settings together.
  const std::int32_t lCount = uloc_countAvailable();
  // A bogus locale skips the search and reaches the exception. Otherwise the locale's name must
  // equal one of ICU's available names exactly.
  for (std::int32_t lIndex = 0; !lLocale.isBogus() && lIndex < lCount; ++lIndex)
    if (std::strcmp(uloc_getAvailable(lIndex), lLocale.getName()) == 0)
      return lLocale;
  throw EConvertError("No locale data for \"" + ALocaleName + "\"");
}

void ReadNumberSymbols(const icu::Locale& ALocale, TFormatSettings& ASettings)
{
  UErrorCode lStatus = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols lSymbols(ALocale, lStatus);
  Check(lStatus, "number symbols", ALocale);
  ASettings.DecimalSeparator = ToUtf8(lSymbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  ASettings.ThousandSeparator = ToUtf8(lSymbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  ASettings.CurrencyString = ToUtf8(lSymbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
  // The list separator is the one that cannot be mistaken for the decimal separator.
  ASettings.ListSeparator = ASettings.DecimalSeparator == "," ? ";" : ",";
}

void ReadCurrencyFormat(const icu::Locale& ALocale, TFormatSettings& ASettings)
{
  UErrorCode lStatus = U_ZERO_ERROR;
  const std::unique_ptr<icu::NumberFormat> lFormat(icu::NumberFormat::createCurrencyInstance(ALocale, lStatus));
  Check(lStatus, "currency format", ALocale);
  // Only DecimalFormat offers the pattern text, so any other subclass is refused as unsupported.
  const auto* lDecimal = dynamic_cast<const icu::DecimalFormat*>(lFormat.get());
  if (lDecimal == nullptr)
    Fail(U_UNSUPPORTED_ERROR, "currency pattern", ALocale);
  icu::UnicodeString lPattern;
  lDecimal->toPattern(lPattern);
  // The pattern is reduced to indexes into CurrencyFormatLayouts and NegCurrFormatLayouts.
  const TCurrencyLayout lLayout = CurrencyLayoutOfPattern(ToUtf8(lPattern));
  ASettings.CurrencyFormat = lLayout.CurrencyFormat;
  ASettings.NegCurrFormat = lLayout.NegCurrFormat;
  // The decimals shown are the currency format's minimum fraction digits.
  ASettings.CurrencyDecimals = static_cast<std::uint8_t>(lFormat->getMinimumFractionDigits());
}

std::string PatternOf(std::unique_ptr<icu::DateFormat> AFormat, const icu::Locale& ALocale)
{
  // A null format from a failed create call also fails this cast and is reported the same way;
  // AFormat frees the object on return.
  const auto* lSimple = dynamic_cast<const icu::SimpleDateFormat*>(AFormat.get());
  if (lSimple == nullptr)
    Fail(U_UNSUPPORTED_ERROR, "date and time patterns", ALocale);
  icu::UnicodeString lPattern;
  lSimple->toPattern(lPattern);
  return ToUtf8(lPattern);
}

std::string DatePattern(icu::DateFormat::EStyle AStyle, const icu::Locale& ALocale)
{
  return PatternOf(std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateInstance(AStyle, ALocale)), ALocale);
}

std::string TimePattern(icu::DateFormat::EStyle AStyle, const icu::Locale& ALocale)
{
  return PatternOf(std::unique_ptr<icu::DateFormat>(icu::DateFormat::createTimeInstance(AStyle, ALocale)), ALocale);
}

void ReadDateTimeFormats(const icu::Locale& ALocale, TFormatSettings& ASettings)
{
  const std::string lShortDate = DatePattern(icu::DateFormat::kShort, ALocale);
  const std::string lShortTime = TimePattern(icu::DateFormat::kShort, ALocale);
  // The separators come from the short patterns, or "/" and ":" when none is found. They must be
  // set before lToFormat runs, because the lambda reads them through ASettings.
  ASettings.DateSeparator = SeparatorOfPattern(lShortDate, "/");
  ASettings.TimeSeparator = SeparatorOfPattern(lShortTime, ":");
  auto lToFormat = [&](const std::string& APattern) {
    return DateTimePatternToFormat(APattern, ASettings.DateSeparator, ASettings.TimeSeparator);
  };
  ASettings.ShortDateFormat = lToFormat(lShortDate);
  // The long date uses ICU's full style and the long time its medium style.
  ASettings.LongDateFormat = lToFormat(DatePattern(icu::DateFormat::kFull, ALocale));
  ASettings.ShortTimeFormat = lToFormat(lShortTime);
  ASettings.LongTimeFormat = lToFormat(TimePattern(icu::DateFormat::kMedium, ALocale));
}

template <std::size_t N>
void CopyNames(const icu::UnicodeString* ANames, std::int32_t ACount, std::int32_t AFirst,
               std::array<std::string, N>& ATarget, const icu::Locale& ALocale)
{
  // At least AFirst + N names are required: weekdays come as 8 entries with AFirst 1, giving
  // exactly the 7 needed.
  if (ANames == nullptr || ACount < AFirst + static_cast<std::int32_t>(N))
    Fail(U_MISSING_RESOURCE_ERROR, "month and day names", ALocale);
  for (std::size_t lIndex = 0; lIndex < N; ++lIndex)
    ATarget[lIndex] = ToUtf8(ANames[AFirst + static_cast<std::int32_t>(lIndex)]);
}

// The names as they stand inside a date ("3. März 2026"), the use the library puts them to.
void ReadNames(const icu::Locale& ALocale, TFormatSettings& ASettings)
{
  using icu::DateFormatSymbols;
  UErrorCode lStatus = U_ZERO_ERROR;
  const DateFormatSymbols lSymbols(ALocale, lStatus);
  Check(lStatus, "month and day names", ALocale);
  std::int32_t lCount = 0;
  const icu::UnicodeString* lNames = lSymbols.getMonths(lCount, DateFormatSymbols::FORMAT, DateFormatSymbols::WIDE);
  CopyNames(lNames, lCount, 0, ASettings.LongMonthNames, ALocale);
  lNames = lSymbols.getMonths(lCount, DateFormatSymbols::FORMAT, DateFormatSymbols::ABBREVIATED);
  CopyNames(lNames, lCount, 0, ASettings.ShortMonthNames, ALocale);
  // ICU numbers the weekdays from 1 (Sunday); entry 0 is empty.
  lNames = lSymbols.getWeekdays(lCount, DateFormatSymbols::FORMAT, DateFormatSymbols::WIDE);
  CopyNames(lNames, lCount, 1, ASettings.LongDayNames, ALocale);
  lNames = lSymbols.getWeekdays(lCount, DateFormatSymbols::FORMAT, DateFormatSymbols::ABBREVIATED);
  CopyNames(lNames, lCount, 1, ASettings.ShortDayNames, ALocale);
  // Each getter overwrites lCount, so every check sees the size of the list just fetched.
  lNames = lSymbols.getAmPmStrings(lCount);
  std::array<std::string, 2> lAmPm;
  CopyNames(lNames, lCount, 0, lAmPm, ALocale);
  ASettings.TimeAMString = lAmPm[0];
  ASettings.TimePMString = lAmPm[1];
}

std::string LanguageTagOf(const icu::Locale& ALocale)
{
  UErrorCode lStatus = U_ZERO_ERROR;
  // Example: locale "de_DE" gives the tag "de-DE".
  std::string lTag = ALocale.toLanguageTag<std::string>(lStatus);
  Check(lStatus, "language tag", ALocale);
  return lTag;
}

} // namespace

TFormatSettings TFormatSettings::Create(const std::string& ALocaleName)
{
  // Validation comes first, so an unknown name throws before any data is read.
  const icu::Locale lLocale = KnownLocale(ALocaleName);
  TFormatSettings lResult;
  ReadNumberSymbols(lLocale, lResult);
  ReadCurrencyFormat(lLocale, lResult);
  ReadDateTimeFormats(lLocale, lResult);
  ReadNames(lLocale, lResult);
  lResult.TwoDigitYearCenturyWindow = 50;
  lResult.NormalizedLocaleName = LanguageTagOf(lLocale);
  return lResult;
}

TFormatSettings TFormatSettings::Invariant()
{
  TFormatSettings lResult;
  // The generic currency sign U+00A4 stands in for a currency symbol, and NormalizedLocaleName
  // stays empty.
  lResult.CurrencyString = "\u00A4";
  // Index 0 is the layout "$1"; NegCurrFormat 0 below selects "($1)".
  lResult.CurrencyFormat = 0;
  lResult.CurrencyDecimals = 2;
  lResult.DateSeparator = "/";
  lResult.TimeSeparator = ":";
  lResult.ListSeparator = ",";
  lResult.ShortDateFormat = "MM/dd/yyyy";
  lResult.LongDateFormat = "dddd, dd MMMM yyyy";
  lResult.TimeAMString = "AM";
  lResult.TimePMString = "PM";
  lResult.ShortTimeFormat = "hh:nn";
  lResult.LongTimeFormat = "hh:nn:ss";
  lResult.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  lResult.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
  lResult.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  lResult.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  lResult.ThousandSeparator = ",";
  lResult.DecimalSeparator = ".";
  lResult.TwoDigitYearCenturyWindow = 50;
  lResult.NegCurrFormat = 0;
  return lResult;
}
