#pragma once
// The RemObjects SDK's SHA-1 hash class, as far as the system uses it: the digest of an 8-bit text as
// hexadecimal text.

#include "platform/rtl/Types.h"

#include <string>

class TROHash_SHA1 {
public:
  TROHash_SHA1() = delete;

  // The SHA-1 digest of the bytes of an 8-bit text, as 40 upper-case hexadecimal digits.
  static std::string CalcString(const TBytes& AAnsiText);
};
