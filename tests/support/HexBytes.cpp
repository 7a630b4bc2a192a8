/*
 * Converts between bytes and spaced hexadecimal text, for fixtures and failure messages.
 */
#include "tests/support/HexBytes.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

TBytes HexBytes(std::string_view AHex)
{
  TBytes lResult;
  std::string lPair;
  for (const char lChar : AHex) {
    // Blanks are skipped anywhere, even inside a pair, so "5 4" also gives 0x54.
    if (std::isspace(static_cast<unsigned char>(lChar)))
      continue;
    if (!std::isxdigit(static_cast<unsigned char>(lChar)))
      throw std::invalid_argument("not a hexadecimal digit in a byte fixture");
    lPair += lChar;
    if (lPair.size() == 2) {
      lResult.push_back(static_cast<std::uint8_t>(std::stoi(lPair, nullptr, 16)));
      lPair.clear();
    }
  }
  if (!lPair.empty())
    throw std::invalid_argument("odd number of hexadecimal digits in a byte fixture");
  return lResult;
}

std::string BytesHex(const TBytes& ABytes)
{
  std::string lResult;
  char lPair[4];
  for (const std::uint8_t lByte : ABytes) {
    // Each pair and its blank take three characters plus the terminator, which fits lPair. {0x54,
    // 0x52} becomes "54 52" once the trailing blank is popped, and no bytes give an empty string.
    std::snprintf(lPair, sizeof lPair, "%02X ", lByte);
    lResult += lPair;
  }
  if (!lResult.empty())
    lResult.pop_back();
  return lResult;
}
