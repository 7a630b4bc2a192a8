#pragma once
// The run-time library's formatting conventions of one locale: separators, currency text and layout,
// date and time formats in the library's format letters, month and day names. Text is UTF-8, so a
// separator is one character that may take more than one byte; an empty separator means none.
// Start-up fills the fixed records of the code above from ICU (LocalePatterns.h); in this program only
// tests read them, through Format (Format.h) or as copies.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct TFormatSettings {
  std::string CurrencyString;
  std::uint8_t CurrencyFormat = 0; // index into CurrencyFormatLayouts
  std::uint8_t CurrencyDecimals = 0;
  std::string DateSeparator;
  std::string TimeSeparator;
  std::string ListSeparator;
  std::string ShortDateFormat;
  std::string LongDateFormat;
  std::string TimeAMString;
  std::string TimePMString;
  std::string ShortTimeFormat;
  std::string LongTimeFormat;
  std::array<std::string, 12> ShortMonthNames; // [0] is January
  std::array<std::string, 12> LongMonthNames;
  std::array<std::string, 7> ShortDayNames; // [0] is Sunday
  std::array<std::string, 7> LongDayNames;
  std::string ThousandSeparator;
  std::string DecimalSeparator;
  std::uint16_t TwoDigitYearCenturyWindow = 50;
  std::uint8_t NegCurrFormat = 0; // index into NegCurrFormatLayouts
  std::string NormalizedLocaleName;

  // The conventions of a locale named "de_DE" or "de-DE", from ICU's data; never from the process
  // locale. Raises EConvertError for a locale that ICU has no data for.
  static TFormatSettings Create(const std::string& ALocaleName);
  // The culture-independent conventions.
  static TFormatSettings Invariant();

  bool operator==(const TFormatSettings&) const = default;
};

// The currency layouts that CurrencyFormat and NegCurrFormat number: "$" stands for CurrencyString,
// "1" for the amount, and every other character for itself.
inline constexpr std::array<std::string_view, 4> CurrencyFormatLayouts = {"$1", "1$", "$ 1", "1 $"};
inline constexpr std::array<std::string_view, 16> NegCurrFormatLayouts = {
    "($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
    "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
