/*
 * Turns hexadecimal text into bytes, two digits per byte, raising std::invalid_argument on an odd
 * count or any non-digit.
 */
#include "tests/support/Hex.h"

#include <stdexcept>
#include <string>

namespace {

int DigitOf(char AChar)
{
  if (AChar >= '0' && AChar <= '9')
    return AChar - '0';
  if (AChar >= 'a' && AChar <= 'f')
    return AChar - 'a' + 10;
  if (AChar >= 'A' && AChar <= 'F')
    return AChar - 'A' + 10;
  throw std::invalid_argument("not a hexadecimal digit: " + std::string(1, AChar));
}

} // namespace

TBytes HexToBytes(std::string_view AHex)
{
  if (AHex.size() % 2 != 0)
    throw std::invalid_argument("odd number of hexadecimal digits: " + std::string(AHex));
  TBytes lResult;
  lResult.reserve(AHex.size() / 2);
  // Example: "0aFF" gives 0*16+10 = 0x0A and 15*16+15 = 0xFF. The odd-size check above keeps
  // lIndex + 1 in range.
  for (std::size_t lIndex = 0; lIndex < AHex.size(); lIndex += 2)
    lResult.push_back(static_cast<std::uint8_t>(DigitOf(AHex[lIndex]) * 16 + DigitOf(AHex[lIndex + 1])));
  return lResult;
}
