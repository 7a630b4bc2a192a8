#pragma once
// ICU's (CLDR's) number and date patterns turned into the run-time library's conventions. Pure
// functions of a UTF-8 pattern, kept apart from the ICU look-ups so that any pattern can be checked.
// Start-up runs them to fill the conventions records (FormatSettings.h), which in this program only
// tests read.

#include <cstdint>
#include <string>
#include <string_view>

struct TCurrencyLayout {
  std::uint8_t CurrencyFormat; // index into CurrencyFormatLayouts
  std::uint8_t NegCurrFormat;  // index into NegCurrFormatLayouts

  bool operator==(const TCurrencyLayout&) const = default;
};

// "¤#,##0.00" gives 0 ("$1") and 1 ("-$1"); "#,##0.00 ¤" gives 3 ("1 $") and 8 ("-1 $"). Without a
// negative subpattern the negative amount is the positive one with a minus sign in front.
TCurrencyLayout CurrencyLayoutOfPattern(std::string_view APattern);

// The first separator between two fields of a date or time pattern ("dd.MM.yy" gives "."), or
// ADefault when the pattern has none.
std::string SeparatorOfPattern(std::string_view APattern, std::string_view ADefault);

// A date or time pattern in the run-time library's format letters, for a record whose date and time
// separators are ADateSeparator and ATimeSeparator: "EEEE, d. MMMM y" gives "dddd, d. MMMM yyyy",
// "h:mm a" gives "h:nn AMPM". Years get four digits; fields without a letter of their own in the
// library (era, zone) are left out.
std::string DateTimePatternToFormat(std::string_view APattern, std::string_view ADateSeparator,
                                    std::string_view ATimeSeparator);
