#pragma once
// Decimal text of a floating-point value for the format routine's directives, with the separators
// and currency layout of a conventions record. A value is taken at 17 significant digits (all that a
// double holds) and rounded half away from zero from there; a value that rounds to zero shows no
// minus sign. NaN and the infinities read "NAN", "INF", "-INF". Reached only through Format (Format.h),
// which only tests call.

#include "platform/rtl/FormatSettings.h"

#include <string>

enum class TFloatFormat {
  ffGeneral,  // shortest of fixed and scientific, ADigits significant digits, no trailing zeros: "1234.5", "1E20"
  ffExponent, // ADigits significant digits and a signed three-digit exponent: "1.2345E+003"
  ffFixed,    // ADigits decimals: "1234.50"
  ffNumber,   // ADigits decimals and thousand separators: "1,234.50"
  ffCurrency, // ffNumber placed with the currency text by CurrencyFormat or NegCurrFormat: "$1,234.50"
};

// ADigits: 1 to 18 significant digits for ffGeneral and ffExponent, 0 to 18 decimals otherwise.
// Raises EConvertError for a currency layout number outside the tables.
std::string FloatToText(double AValue, TFloatFormat AFormat, int ADigits, const TFormatSettings& AFormatSettings);
