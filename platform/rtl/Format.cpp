/*
 * Expands a format string by scanning it once in a TFormatter: literal text is copied, "%%" gives
 * "%", and every other "%" is parsed by ReadDirective into FDirective. The next argument is then
 * converted by the directive's type and padded to its width. FNextArg is the shared state: "*"
 * counts and the value itself each take the next argument, and an index sets it. Integers,
 * pointers and texts are built here, while floating-point values go to FloatToText with the
 * caller's settings. Every error goes through Fail, which quotes the directive as far as it was
 * read.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/FloatToText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace {

// Far beyond any sensible text, and small enough that a typing slip cannot exhaust the memory.
constexpr std::int64_t cMaxCount = 1'000'000;
// Upper bound for every digit count handed to FloatToText; FloatDigits clamps to it.
constexpr int cMaxFloatDigits = 18;

// One parsed directive, reset for each "%". Width and Precision stay empty when absent. A negative
// "*" width is stored as its absolute value with LeftJustify set.
struct TDirective {
  std::size_t Start = 0; // of the "%"
  bool LeftJustify = false;
  std::optional<std::int64_t> Width;
  std::optional<std::int64_t> Precision;
  char Type = 0; // lower case
};

std::string KindName(const TVarRec::TValue& AValue)
{
  // The indexes follow the order of TVarRec::TValue's alternatives: int32, int64, uint64, double,
  // string, pointer.
  switch (AValue.index()) {
  case 0:
  case 1:
  case 2: return "an integer";
  case 3: return "a floating-point value";
  case 4: return "a text";
  default: return "a pointer";
  }
}

bool IsInteger(const TVarRec::TValue& AValue)
{
  // The first three alternatives are the integer ones.
  return AValue.index() <= 2;
}

// The integer as a sign and a magnitude; AUnsigned takes a negative value in its two's complement
// of the width the value was given in.
struct TMagnitude {
  bool Negative = false;
  std::uint64_t Value = 0;
};

// Example: int32 -1 gives magnitude 1 with Negative set, or 4294967295 when AUnsigned; a uint64 is
// never negative.
TMagnitude MagnitudeOf(const TVarRec::TValue& AValue, bool AUnsigned)
{
  if (const auto* lInt32 = std::get_if<std::int32_t>(&AValue)) {
    if (AUnsigned)
      return {false, static_cast<std::uint32_t>(*lInt32)};
    // Negating in unsigned arithmetic keeps the smallest value in range: int32 -2147483648 gives
    // 2147483648.
    return {*lInt32 < 0, *lInt32 < 0 ? 0 - static_cast<std::uint64_t>(*lInt32) : static_cast<std::uint64_t>(*lInt32)};
  }
  if (const auto* lInt64 = std::get_if<std::int64_t>(&AValue)) {
    if (AUnsigned)
      return {false, static_cast<std::uint64_t>(*lInt64)};
    return {*lInt64 < 0, *lInt64 < 0 ? 0 - static_cast<std::uint64_t>(*lInt64) : static_cast<std::uint64_t>(*lInt64)};
  }
  return {false, std::get<std::uint64_t>(AValue)};
}

std::string ToBase(std::uint64_t AValue, unsigned ABase)
{
  std::string lResult;
  do {
    // Digits are prepended, so the most significant digit ends up first, and the do loop yields
    // "0" for zero. Example: 255 in base 16 gives "F", then "FF".
    lResult.insert(lResult.begin(), "0123456789ABCDEF"[AValue % ABase]);
    AValue /= ABase;
  } while (AValue != 0);
  return lResult;
}

std::string IntegerText(const TVarRec::TValue& AValue, char AType, std::optional<std::int64_t> APrecision)
{
  // Only 'd' reads the value as signed; 'u' and 'x' take the unsigned form.
  const TMagnitude lMagnitude = MagnitudeOf(AValue, AType != 'd');
  std::string lDigits = ToBase(lMagnitude.Value, AType == 'x' ? 16 : 10);
  // Precision pads the digits, not the sign: -42 with precision 5 gives "-00042".
  if (APrecision && *APrecision > static_cast<std::int64_t>(lDigits.size()))
    lDigits.insert(0, static_cast<std::size_t>(*APrecision) - lDigits.size(), '0');
  return lMagnitude.Negative ? "-" + lDigits : lDigits;
}

std::string PointerText(const void* APointer)
{
  std::string lDigits = ToBase(reinterpret_cast<std::uintptr_t>(APointer), 16);
  // Zero-pads to two hexadecimal digits per byte of a pointer.
  lDigits.insert(0, sizeof(void*) * 2 - lDigits.size(), '0');
  return lDigits;
}

int FloatDigits(std::optional<std::int64_t> APrecision, int ADefault, int AMinimum)
{
  // Example: 'f' with precision 40 gives 18, and 'e' with precision 0 gives 1.
  return static_cast<int>(std::clamp<std::int64_t>(APrecision.value_or(ADefault), AMinimum, cMaxFloatDigits));
}

std::string FloatText(double AValue, const TDirective& ADirective, const TFormatSettings& ASettings)
{
  switch (ADirective.Type) {
  case 'e': return FloatToText(AValue, TFloatFormat::ffExponent, FloatDigits(ADirective.Precision, 15, 1), ASettings);
  case 'f': return FloatToText(AValue, TFloatFormat::ffFixed, FloatDigits(ADirective.Precision, 2, 0), ASettings);
  case 'g': return FloatToText(AValue, TFloatFormat::ffGeneral, FloatDigits(ADirective.Precision, 15, 1), ASettings);
  case 'n': return FloatToText(AValue, TFloatFormat::ffNumber, FloatDigits(ADirective.Precision, 2, 0), ASettings);
  // Only 'm' reaches here, since Convert sends just e, f, g, m and n to this function.
  default:
    return FloatToText(AValue, TFloatFormat::ffCurrency,
                       FloatDigits(ADirective.Precision, ASettings.CurrencyDecimals, 0), ASettings);
  }
}

std::string Justify(std::string AText, const TDirective& ADirective)
{
  // Width is measured in UTF-16 code units, as Utf16Prefix measures for 's'. Text at least as long
  // as the width is returned unchanged and never cut.
  const std::size_t lLength = Utf16Length(AText);
  if (!ADirective.Width || static_cast<std::size_t>(*ADirective.Width) <= lLength)
    return AText;
  const std::string lPadding(static_cast<std::size_t>(*ADirective.Width) - lLength, ' ');
  return ADirective.LeftJustify ? AText + lPadding : lPadding + AText;
}

class TFormatter {
public:
  TFormatter(std::string_view AFormat, std::span<const TVarRec> AArgs, const TFormatSettings& ASettings)
      : FFormat(AFormat), FArgs(AArgs), FSettings(ASettings)
  {
  }

  std::string Run();

private:
  std::string_view FFormat;
  std::span<const TVarRec> FArgs;
  const TFormatSettings& FSettings;
  // Index of the next unread character of FFormat.
  std::size_t FPos = 0;
  // Index of the argument the next TakeArgument returns.
  std::size_t FNextArg = 0;
  TDirective FDirective;

  bool AtEnd() const { return FPos >= FFormat.size(); }
  // Returns '\0' past the end, which matches none of the characters the parser tests for, so every
  // reader stops there.
  char Peek() const { return AtEnd() ? '\0' : FFormat[FPos]; }
  void ReadDirective();
  std::optional<std::int64_t> ReadCount(const char* AWhat);
  std::int64_t ReadDigits(const char* AWhat);
  const TVarRec::TValue& TakeArgument();
  std::string Convert(const TVarRec::TValue& AValue) const;
  void RequireKind(const TVarRec::TValue& AValue, bool AMatches, const char* AWanted) const;
  [[noreturn]] void Fail(const std::string& AReason) const;
};

[[noreturn]] void TFormatter::Fail(const std::string& AReason) const
{
  // The quoted text runs from the "%" up to where reading stopped; the position is reported
  // counted from 1.
  const std::size_t lEnd = std::min(FPos, FFormat.size());
  throw EConvertError("Invalid format directive \"" +
                      std::string(FFormat.substr(FDirective.Start, lEnd - FDirective.Start)) + "\" at position " +
                      std::to_string(FDirective.Start + 1) + ": " + AReason);
}

const TVarRec::TValue& TFormatter::TakeArgument()
{
  if (FNextArg >= FArgs.size())
    Fail("argument " + std::to_string(FNextArg) + " is missing (" + std::to_string(FArgs.size()) + " given)");
  // The index moves past the argument even when the caller then rejects its kind.
  return FArgs[FNextArg++].Value();
}

void TFormatter::RequireKind(const TVarRec::TValue& AValue, bool AMatches, const char* AWanted) const
{
  if (!AMatches)
    Fail("argument " + std::to_string(FNextArg - 1) + " is " + KindName(AValue) + ", not " + AWanted);
}

std::int64_t TFormatter::ReadDigits(const char* AWhat)
{
  std::int64_t lValue = 0;
  bool lTooLarge = false;
  // All digits are consumed even after the limit is passed, so the error quotes the whole run.
  for (; Peek() >= '0' && Peek() <= '9'; ++FPos) {
    lValue = lValue * 10 + (Peek() - '0');
    lTooLarge = lTooLarge || lValue > cMaxCount;
    // Clamping to one above the limit stops the value overflowing on a long digit run, yet still
    // marks it too large.
    lValue = std::min(lValue, cMaxCount + 1);
  }
  if (lTooLarge)
    Fail(std::string("the ") + AWhat + " is larger than " + std::to_string(cMaxCount));
  return lValue;
}

// Digits, "*" (the next argument), or nothing.
std::optional<std::int64_t> TFormatter::ReadCount(const char* AWhat)
{
  if (Peek() >= '0' && Peek() <= '9')
    return ReadDigits(AWhat);
  if (Peek() != '*')
    return std::nullopt;
  ++FPos;
  // A "*" takes its count from the argument list ahead of the directive's own value.
  const TVarRec::TValue& lValue = TakeArgument();
  RequireKind(lValue, IsInteger(lValue), "an integer");
  const TMagnitude lMagnitude = MagnitudeOf(lValue, false);
  // The check is on the magnitude, so a large negative count is refused as well.
  if (lMagnitude.Value > static_cast<std::uint64_t>(cMaxCount))
    Fail(std::string("the ") + AWhat + " is larger than " + std::to_string(cMaxCount));
  const auto lCount = static_cast<std::int64_t>(lMagnitude.Value);
  return lMagnitude.Negative ? -lCount : lCount;
}

void TFormatter::ReadDirective()
{
  FDirective = TDirective();
  FDirective.Start = FPos;
  ++FPos;
  // The first count may be an index, and only a following ':' tells which. Example: "%1:s" sets
  // FNextArg to 1 and reads no width.
  std::optional<std::int64_t> lWidth = ReadCount("index or width");
  if (lWidth && Peek() == ':') {
    ++FPos;
    if (*lWidth < 0)
      Fail("the index " + std::to_string(*lWidth) + " is negative");
    FNextArg = static_cast<std::size_t>(*lWidth);
    lWidth.reset();
  }
  // '-' is looked for only after any index: "%-5d" sets LeftJustify and then reads 5.
  if (!lWidth && Peek() == '-') {
    FDirective.LeftJustify = true;
    ++FPos;
  }
  if (!lWidth)
    lWidth = ReadCount("width");
  // A negative "*" width justifies to the left: -5 gives width 5 with LeftJustify.
  if (lWidth && *lWidth < 0)
    FDirective.LeftJustify = true;
  if (lWidth)
    FDirective.Width = *lWidth < 0 ? -*lWidth : *lWidth;
  if (Peek() == '.') {
    ++FPos;
    const std::optional<std::int64_t> lPrecision = ReadCount("precision");
    // A '.' with no digits gives precision 0; a negative "*" precision leaves Precision unset.
    if (lPrecision.value_or(0) >= 0)
      FDirective.Precision = lPrecision.value_or(0);
  }
  if (AtEnd())
    Fail("the format ends inside it");
  // The type is matched in lower case, while the error message quotes the character as written.
  const char lType = static_cast<char>(std::tolower(static_cast<unsigned char>(FFormat[FPos++])));
  if (std::string_view("defgmnpsux").find(lType) == std::string_view::npos)
    Fail(std::string("unknown type \"") + FFormat[FPos - 1] + "\"");
  FDirective.Type = lType;
}

std::string TFormatter::Convert(const TVarRec::TValue& AValue) const
{
  switch (FDirective.Type) {
  case 'd':
  case 'u':
  case 'x':
    RequireKind(AValue, IsInteger(AValue), "an integer");
    return IntegerText(AValue, FDirective.Type, FDirective.Precision);
  case 'p':
    RequireKind(AValue, std::holds_alternative<const void*>(AValue), "a pointer");
    return PointerText(std::get<const void*>(AValue));
  case 's': {
    RequireKind(AValue, std::holds_alternative<std::string>(AValue), "a text");
    const std::string& lText = std::get<std::string>(AValue);
    return FDirective.Precision ? std::string(Utf16Prefix(lText, static_cast<std::size_t>(*FDirective.Precision)))
                                : lText;
  }
  default:
    RequireKind(AValue, std::holds_alternative<double>(AValue), "a floating-point value");
    return FloatText(std::get<double>(AValue), FDirective, FSettings);
  }
}

std::string TFormatter::Run()
{
  std::string lResult;
  while (!AtEnd()) {
    // find gives npos when no '%' remains; clamping to the size copies the rest and ends the loop.
    const std::size_t lPercent = std::min(FFormat.find('%', FPos), FFormat.size());
    lResult += FFormat.substr(FPos, lPercent - FPos);
    FPos = lPercent;
    if (AtEnd())
      break;
    // "%%" uses no argument. A lone trailing "%" falls through to ReadDirective, which fails
    // because the format ends.
    if (FPos + 1 < FFormat.size() && FFormat[FPos + 1] == '%') {
      lResult += '%';
      FPos += 2;
      continue;
    }
    ReadDirective();
    // ReadDirective must run first, so that "*" counts take their arguments before the value:
    // "%*d" with 5 and 42 gives "   42".
    lResult += Justify(Convert(TakeArgument()), FDirective);
  }
  return lResult;
}

} // namespace

std::string Format(std::string_view AFormat, std::span<const TVarRec> AArgs, const TFormatSettings& AFormatSettings)
{
  return TFormatter(AFormat, AArgs, AFormatSettings).Run();
}
