/*
 * Converts between UTF-8 and UTF-16 through code points: DecodeUtf8 reads one code point or U+FFFD
 * from UTF-8, and AppendUtf8 writes one back. Utf8ToUtf16 splits code points above U+FFFF into
 * surrogate pairs, and Utf16ToUtf8 joins well-formed pairs and replaces lone halves.
 */
#include "platform/rtl/Unicode.h"

#include <cstdint>

namespace {

constexpr char32_t cReplacement = 0xFFFD;

bool IsContinuation(unsigned char AByte)
{
  return (AByte & 0xC0) == 0x80;
}

// Decodes the code point at APos and advances APos past it, or past the invalid subpart.
char32_t DecodeUtf8(std::string_view AText, std::size_t& APos)
{
  // Bytes below 0x80 are ASCII. A bare continuation byte, 0xC0, 0xC1, or 0xF5 and above falls to
  // the final else and costs one byte.
  const auto lLead = static_cast<unsigned char>(AText[APos++]);
  if (lLead < 0x80)
    return lLead;
  int lLength = 0;
  char32_t lCode = 0;
  char32_t lLow = 0x80; // the smallest allowed second byte, to reject overlong forms and surrogates
  char32_t lHigh = 0xBF;
  if (lLead >= 0xC2 && lLead <= 0xDF) {
    lLength = 2;
    lCode = lLead & 0x1F;
  } else if (lLead >= 0xE0 && lLead <= 0xEF) {
    lLength = 3;
    lCode = lLead & 0x0F;
    // E0 needs A0 or more, which rules out overlong forms; ED allows at most 9F, which rules out
    // surrogates.
    lLow = lLead == 0xE0 ? 0xA0 : 0x80;
    lHigh = lLead == 0xED ? 0x9F : 0xBF;
  } else if (lLead >= 0xF0 && lLead <= 0xF4) {
    lLength = 4;
    lCode = lLead & 0x07;
    // F0 needs 90 or more against overlong forms; F4 allows at most 8F, which keeps the value at
    // or below U+10FFFF.
    lLow = lLead == 0xF0 ? 0x90 : 0x80;
    lHigh = lLead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return cReplacement;
  }
  for (int i = 1; i < lLength; ++i) {
    // A failing byte is not consumed, so it starts the next character: E2 82 41 gives one U+FFFD,
    // then 'A'.
    if (APos >= AText.size())
      return cReplacement;
    const auto lByte = static_cast<unsigned char>(AText[APos]);
    if (i == 1 ? (lByte < lLow || lByte > lHigh) : !IsContinuation(lByte))
      return cReplacement;
    // For E2 82 AC the code goes 0x2, then 0x82, then 0x20AC.
    lCode = (lCode << 6) | (lByte & 0x3F);
    ++APos;
  }
  return lCode;
}

void AppendUtf8(std::string& AText, char32_t ACode)
{
  if (ACode < 0x80) {
    AText += static_cast<char>(ACode);
  } else if (ACode < 0x800) {
    AText += static_cast<char>(0xC0 | (ACode >> 6));
    AText += static_cast<char>(0x80 | (ACode & 0x3F));
  } else if (ACode < 0x10000) {
    AText += static_cast<char>(0xE0 | (ACode >> 12));
    AText += static_cast<char>(0x80 | ((ACode >> 6) & 0x3F));
    AText += static_cast<char>(0x80 | (ACode & 0x3F));
  } else {
    AText += static_cast<char>(0xF0 | (ACode >> 18));
    AText += static_cast<char>(0x80 | ((ACode >> 12) & 0x3F));
    AText += static_cast<char>(0x80 | ((ACode >> 6) & 0x3F));
    AText += static_cast<char>(0x80 | (ACode & 0x3F));
  }
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view AText)
{
  std::u16string lResult;
  // No character takes more UTF-16 units than it has UTF-8 bytes, so this reserve is enough.
  lResult.reserve(AText.size());
  std::size_t lPos = 0;
  while (lPos < AText.size()) {
    const char32_t lCode = DecodeUtf8(AText, lPos);
    if (lCode < 0x10000) {
      lResult += static_cast<char16_t>(lCode);
    } else {
      // U+1F600 gives 0xF600 after the subtraction: high unit 0xD83D, low unit 0xDE00.
      lResult += static_cast<char16_t>(0xD800 + ((lCode - 0x10000) >> 10));
      lResult += static_cast<char16_t>(0xDC00 + ((lCode - 0x10000) & 0x3FF));
    }
  }
  return lResult;
}

std::string Utf16ToUtf8(std::u16string_view AText)
{
  std::string lResult;
  lResult.reserve(AText.size());
  for (std::size_t i = 0; i < AText.size(); ++i) {
    const char32_t lUnit = AText[i];
    if (lUnit >= 0xD800 && lUnit <= 0xDBFF && i + 1 < AText.size() && AText[i + 1] >= 0xDC00 &&
        AText[i + 1] <= 0xDFFF) {
      AppendUtf8(lResult, 0x10000 + ((lUnit - 0xD800) << 10) + (AText[i + 1] - 0xDC00));
      ++i;
    } else if (lUnit >= 0xD800 && lUnit <= 0xDFFF) {
      AppendUtf8(lResult, cReplacement);
    } else {
      AppendUtf8(lResult, lUnit);
    }
  }
  return lResult;
}
