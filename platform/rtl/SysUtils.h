#pragma once
// The run-time library's error family. Everything this system and its platform layer raise derives
// from Exception, so a caller that catches Exception (or std::exception) sees every failure.

#include "platform/rtl/Types.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& AMessage);

  std::string Message() const { return what(); }
};

// A value could not be converted (text to number, an invalid date, an assignment between classes).
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// An index or value outside its range.
class ERangeError : public Exception {
public:
  using Exception::Exception;
};

// A file or device operation failed.
class EInOutError : public Exception {
public:
  using Exception::Exception;
};

// A local time that does not exist in the time zone (skipped by a daylight-saving change).
class EInvalidLocalTime : public Exception {
public:
  using Exception::Exception;
};

// Text to a 32-bit integer: an optional sign and decimal digits, the whole text, within range.
// Nothing is trimmed; anything else (empty, blanks, a fraction, an overflow) is not a number.
bool TryStrToInt(const std::string& AText, std::int32_t& AValue);
std::int32_t StrToIntDef(const std::string& AText, std::int32_t ADefault);

// Equal texts when ASCII letters are compared without regard to case; other bytes (UTF-8 sequences
// among them) must match exactly.
bool SameTextIgnoringCase(std::string_view ALeft, std::string_view ARight);

// AText with every occurrence of AFrom replaced by ATo, left to right; an empty AFrom changes nothing.
std::string ReplaceAll(std::string AText, std::string_view AFrom, std::string_view ATo);

// An object was asked for an interface that it does not support.
class EIntfCastError : public Exception {
public:
  using Exception::Exception;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hexadecimal digits.
std::string GUIDToString(const TGUID& AGUID);
