#pragma once
// The run-time library's Format: a format string whose directives are filled from a list of typed
// values under an explicit conventions record, never the process locale. No call of this program
// formats with it: it rounds out the library's interface for the code above, and only tests call it.
// Do not delete it as dead.
//
// A directive is "%" [index ":"] ["-"] [width] ["." precision] type, and "%%" stands for "%".
// Index (counted from 0), width and precision are digits or "*", which takes the next argument, an
// integer (a negative "*" width justifies to the left, a negative "*" precision counts as none).
// After an indexed directive the next one takes the argument after it. Types, in upper or lower case:
//   d  integer in decimal; precision: at least that many digits
//   u  integer in decimal without a sign (a negative value as its unsigned 32- or 64-bit form)
//   x  integer in upper-case hexadecimal (likewise); precision: at least that many digits
//   e  floating-point "-d.ddd...E+ddd"; precision: significant digits (default 15)
//   f  floating-point "-ddd.ddd"; precision: decimals (default 2)
//   g  floating-point, the shorter of fixed and scientific; precision: significant digits (default 15)
//   n  as f, with thousand separators
//   m  money: as n with the currency text and layout; precision: decimals (default CurrencyDecimals)
//   p  pointer as 16 upper-case hexadecimal digits
//   s  text; precision: at most that many characters
// Width pads with spaces to that many characters, on the left unless "-" is given. Characters are
// counted as the run-time library counts them, in UTF-16 code units.
//
// A directive that cannot be read, a missing argument or an argument of the wrong kind raises
// EConvertError naming the directive and its position.

#include "platform/rtl/FormatSettings.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// One value of a format routine's argument list: an integer, a floating-point value, a text or a
// pointer. Every value is taken by copy, so a list may outlive what it was made from.
class TVarRec {
public:
  using TValue = std::variant<std::int32_t, std::int64_t, std::uint64_t, double, std::string, const void*>;

  template <class T>
  requires std::integral<T> &&(!std::same_as<T, bool>)&&(!std::same_as<T, char>)&&(!std::same_as<T, wchar_t>)&&(
      !std::same_as<T, char8_t>)&&(!std::same_as<T, char16_t>)&&(!std::same_as<T, char32_t>)TVarRec(T AValue)
      : FValue(Widen(AValue))
  {
  }
  template <std::floating_point T> TVarRec(T AValue) : FValue(static_cast<double>(AValue)) {}
  TVarRec(std::string_view AValue) : FValue(std::string(AValue)) {}
  TVarRec(const std::string& AValue) : FValue(AValue) {}
  TVarRec(const char* AValue) : FValue(std::string(AValue != nullptr ? AValue : "")) {}
  TVarRec(char AValue) : FValue(std::string(1, AValue)) {}
  template <class T>
  requires(std::is_object_v<T> || std::is_void_v<T>) && (!std::same_as<std::remove_cv_t<T>, char>)TVarRec(T* AValue)
      : FValue(static_cast<const void*>(AValue))
  {
  }
  TVarRec(std::nullptr_t) : FValue(static_cast<const void*>(nullptr)) {}
  // A Boolean has no directive; as an integer it would be a silent mistake.
  TVarRec(bool) = delete;

  const TValue& Value() const { return FValue; }

private:
  // Integers keep the width the unsigned directives show them in: 32 bits for what fits a signed
  // 32-bit value, 64 bits otherwise.
  template <class T> static TValue Widen(T AValue)
  {
    if constexpr (std::is_signed_v<T> ? sizeof(T) <= 4 : sizeof(T) < 4)
      return static_cast<std::int32_t>(AValue);
    else if constexpr (std::is_signed_v<T> || sizeof(T) <= 4)
      return static_cast<std::int64_t>(AValue);
    else
      return static_cast<std::uint64_t>(AValue);
  }

  TValue FValue;
};

std::string Format(std::string_view AFormat, std::span<const TVarRec> AArgs, const TFormatSettings& AFormatSettings);

inline std::string Format(std::string_view AFormat, std::initializer_list<TVarRec> AArgs,
                          const TFormatSettings& AFormatSettings)
{
  return Format(AFormat, std::span<const TVarRec>(AArgs.begin(), AArgs.size()), AFormatSettings);
}
