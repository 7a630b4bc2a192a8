/*
 * Formats a double by first turning it into a decimal digit string with an exponent (TDecimal),
 * then rounding that string to the digits or decimals the format asks for and laying it out. Each
 * formatter takes the same TDecimal by reference and rounds it in place. FloatToText then adds a
 * minus sign only when the rounded value is not zero, while the currency layout supplies its own
 * sign. Non-finite values are answered before any conversion.
 */
#include "platform/rtl/FloatToText.h"

#include "platform/rtl/SysUtils.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// to_chars in scientific form with precision 16 gives one digit before the point and 16 after it,
// 17 in all.
constexpr int cSignificantDigits = 17;

// The magnitude as 0.D1D2D3... times ten to the power Exponent; zero has no digits.
struct TDecimal {
  std::string Digits;
  int Exponent = 0;
  bool Negative = false;

  // The value is zero, or was rounded to nothing; Negative can still be set, for example by -0.0.
  bool IsZero() const { return Digits.empty(); }
  char DigitAt(int AIndex) const
  {
    // Positions before the first digit or past the last read as '0', so callers get leading and
    // trailing zeros just by index.
    return AIndex >= 0 && AIndex < static_cast<int>(Digits.size()) ? Digits[AIndex] : '0';
  }
};

void TrimTrailingZeros(std::string& ADigits)
{
  while (!ADigits.empty() && ADigits.back() == '0')
    ADigits.pop_back();
}

TDecimal ToDecimal(double AValue)
{
  TDecimal lResult;
  lResult.Negative = std::signbit(AValue);
  // Zero returns no digits; signbit keeps the sign of -0.0, which callers drop because IsZero
  // holds.
  if (AValue == 0)
    return lResult;
  // Scientific text "d.dddddddddddddddde+XX", correctly rounded to 17 digits.
  char lBuffer[64];
  const auto lEnd = std::to_chars(lBuffer, lBuffer + sizeof lBuffer, std::fabs(AValue), std::chars_format::scientific,
                                  cSignificantDigits - 1)
                        .ptr;
  const std::string_view lText(lBuffer, static_cast<std::size_t>(lEnd - lBuffer));
  const std::size_t lE = lText.find('e');
  // Example: 1234.5 prints as "1.2345000000000000e+03". The digit before the point and the 16
  // after it give "12345000000000000", trimmed to "12345", and the exponent is 3 + 1 = 4, that is
  // 0.12345 × 10^4.
  lResult.Digits = std::string(1, lText[0]) + std::string(lText.substr(2, lE - 2));
  lResult.Exponent = std::atoi(std::string(lText.substr(lE + 1)).c_str()) + 1;
  TrimTrailingZeros(lResult.Digits);
  return lResult;
}

// Keeps ACount leading digits, rounding half away from zero.
void RoundTo(TDecimal& ADecimal, int ACount)
{
  if (ACount >= static_cast<int>(ADecimal.Digits.size()))
    return;
  // ACount is zero or negative when the value lies below the first place kept: at zero the first
  // digit decides, and below zero nothing rounds up. Example: 0.006 to 2 decimals is digits "6",
  // exponent -2, count 0, which rounds up to "1" with exponent -1, that is 0.01.
  const bool lUp = ACount >= 0 && ADecimal.Digits[ACount] >= '5';
  ADecimal.Digits.resize(ACount < 0 ? 0 : ACount);
  if (!lUp) {
    TrimTrailingZeros(ADecimal.Digits);
    return;
  }
  // On a carry, trailing nines drop and the digit before them goes up; if every digit was a nine,
  // the number gains a place. Example: 9.96 to one decimal ("996", exponent 1) gives "1" with
  // exponent 2, shown as 10.0.
  while (!ADecimal.Digits.empty() && ADecimal.Digits.back() == '9')
    ADecimal.Digits.pop_back();
  if (ADecimal.Digits.empty()) {
    ADecimal.Digits = "1";
    ++ADecimal.Exponent;
  } else {
    ++ADecimal.Digits.back();
  }
}

std::string Digits(const TDecimal& ADecimal, int AFirst, int AEnd)
{
  std::string lResult;
  for (int lIndex = AFirst; lIndex < AEnd; ++lIndex)
    lResult += ADecimal.DigitAt(lIndex);
  return lResult;
}

std::string GroupThousands(const std::string& AInteger, const std::string& ASeparator)
{
  std::string lResult;
  for (std::size_t lIndex = 0; lIndex < AInteger.size(); ++lIndex) {
    // A separator goes before each digit that starts a group of three counted from the right:
    // "1234567" gets one before indexes 1 and 4, giving "1,234,567".
    if (lIndex > 0 && (AInteger.size() - lIndex) % 3 == 0)
      lResult += ASeparator;
    lResult += AInteger[lIndex];
  }
  return lResult;
}

// The unsigned amount with ADecimals decimals, after rounding ADecimal to them.
std::string FixedText(TDecimal& ADecimal, int ADecimals, bool AThousands, const TFormatSettings& ASettings)
{
  // The count kept is the integer digits plus ADecimals, so rounding happens at the last decimal
  // shown.
  RoundTo(ADecimal, ADecimal.Exponent + ADecimals);
  std::string lInteger = ADecimal.Exponent > 0 ? Digits(ADecimal, 0, ADecimal.Exponent) : "0";
  if (AThousands)
    lInteger = GroupThousands(lInteger, ASettings.ThousandSeparator);
  if (ADecimals == 0)
    return lInteger;
  // Digits pads with '0' through DigitAt: 0.05 at 2 decimals has exponent -1, and positions -1 and
  // 0 read "05".
  return lInteger + ASettings.DecimalSeparator + Digits(ADecimal, ADecimal.Exponent, ADecimal.Exponent + ADecimals);
}

std::string Mantissa(const TDecimal& ADecimal, int ACount, const TFormatSettings& ASettings)
{
  std::string lResult(1, ADecimal.DigitAt(0));
  if (ACount > 1)
    lResult += ASettings.DecimalSeparator + Digits(ADecimal, 1, ACount);
  return lResult;
}

std::string ExponentText(TDecimal& ADecimal, int APrecision, const TFormatSettings& ASettings)
{
  RoundTo(ADecimal, APrecision);
  // Exponent counts for the 0.D form, and the D.DDD form needs one less; zero shows exponent 0.
  const int lExponent = ADecimal.IsZero() ? 0 : ADecimal.Exponent - 1;
  std::string lDigits = std::to_string(std::abs(lExponent));
  // The exponent is padded to three digits: 1234.5 at 5 digits gives "1.2345E+003".
  lDigits.insert(0, lDigits.size() < 3 ? 3 - lDigits.size() : 0, '0');
  return Mantissa(ADecimal, APrecision, ASettings) + (lExponent < 0 ? "E-" : "E+") + lDigits;
}

std::string GeneralText(TDecimal& ADecimal, int APrecision, const TFormatSettings& ASettings)
{
  RoundTo(ADecimal, APrecision);
  if (ADecimal.IsZero())
    return "0";
  const int lDigitCount = static_cast<int>(ADecimal.Digits.size());
  // Scientific form is used when the integer part needs more digits than APrecision, or when the
  // value is below 0.00001 (exponent under -4). The mantissa shows only the digits left after
  // rounding, so 1e20 gives "1E20".
  if (ADecimal.Exponent > APrecision || ADecimal.Exponent < -4) {
    const int lExponent = ADecimal.Exponent - 1;
    return Mantissa(ADecimal, lDigitCount, ASettings) + "E" + std::to_string(lExponent);
  }
  // Example of the fixed branch: 0.00012 (digits "12", exponent -3) gives "0", and positions -3 to
  // 1 read "00012", giving "0.00012".
  std::string lResult = ADecimal.Exponent > 0 ? Digits(ADecimal, 0, ADecimal.Exponent) : "0";
  if (lDigitCount > ADecimal.Exponent)
    lResult += ASettings.DecimalSeparator + Digits(ADecimal, ADecimal.Exponent, lDigitCount);
  return lResult;
}

template <std::size_t N>
std::string_view Layout(const std::array<std::string_view, N>& ALayouts, std::uint8_t AIndex, const char* AField)
{
  // The index is checked against the table size, because the settings can hold any byte.
  if (AIndex >= N)
    throw EConvertError(std::string(AField) + " " + std::to_string(AIndex) + " is not a currency layout (0 to " +
                        std::to_string(N - 1) + ")");
  return ALayouts[AIndex];
}

std::string CurrencyText(const TDecimal& ADecimal, const std::string& AAmount, const TFormatSettings& ASettings)
{
  // The negative layout is chosen only for a value that stays non-zero after FixedText's rounding:
  // -0.001 at two decimals uses the positive layout.
  const std::string_view lLayout = ADecimal.Negative && !ADecimal.IsZero()
                                       ? Layout(NegCurrFormatLayouts, ASettings.NegCurrFormat, "NegCurrFormat")
                                       : Layout(CurrencyFormatLayouts, ASettings.CurrencyFormat, "CurrencyFormat");
  std::string lResult;
  for (const char lChar : lLayout)
    lResult += lChar == '$' ? ASettings.CurrencyString : lChar == '1' ? AAmount : std::string(1, lChar);
  return lResult;
}

std::string NonFiniteText(double AValue)
{
  if (std::isnan(AValue))
    return "NAN";
  return AValue < 0 ? "-INF" : "INF";
}

} // namespace

std::string FloatToText(double AValue, TFloatFormat AFormat, int ADigits, const TFormatSettings& AFormatSettings)
{
  if (!std::isfinite(AValue))
    return NonFiniteText(AValue);
  TDecimal lDecimal = ToDecimal(AValue);
  std::string lText;
  switch (AFormat) {
  case TFloatFormat::ffGeneral: lText = GeneralText(lDecimal, ADigits, AFormatSettings); break;
  case TFloatFormat::ffExponent: lText = ExponentText(lDecimal, ADigits, AFormatSettings); break;
  case TFloatFormat::ffFixed: lText = FixedText(lDecimal, ADigits, false, AFormatSettings); break;
  case TFloatFormat::ffNumber: lText = FixedText(lDecimal, ADigits, true, AFormatSettings); break;
  case TFloatFormat::ffCurrency: {
    const std::string lAmount = FixedText(lDecimal, ADigits, true, AFormatSettings);
    // This returns at once because the layout places the sign, so the minus sign of the last line
    // is never added here.
    return CurrencyText(lDecimal, lAmount, AFormatSettings);
  }
  }
  // The sign is decided after rounding, so -0.004 with ffFixed and 2 decimals reads "0.00".
  return lDecimal.Negative && !lDecimal.IsZero() ? "-" + lText : lText;
}
