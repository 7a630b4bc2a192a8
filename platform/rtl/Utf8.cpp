#include "platform/rtl/Utf8.h"

#include <algorithm>

namespace {

bool IsContinuation(unsigned char AByte)
{
  return (AByte & 0xC0) == 0x80;
}

// Lead byte, length and the allowed range of the second byte (which rules out overlong forms,
// surrogates and values above U+10FFFF), after the table of well-formed UTF-8 sequences.
struct TSequenceRule {
  unsigned char First, Last;
  std::size_t Length;
  unsigned char SecondMin, SecondMax;
};

constexpr TSequenceRule cRules[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

bool Matches(const TSequenceRule& ARule, std::string_view AText, std::size_t APos)
{
  if (APos + ARule.Length > AText.size())
    return false;
  const auto lSecond = static_cast<unsigned char>(AText[APos + 1]);
  if (lSecond < ARule.SecondMin || lSecond > ARule.SecondMax)
    return false;
  for (std::size_t lIndex = 2; lIndex < ARule.Length; ++lIndex)
    if (!IsContinuation(static_cast<unsigned char>(AText[APos + lIndex])))
      return false;
  return true;
}

std::size_t Utf16UnitsOfLength(std::size_t AByteLength)
{
  return AByteLength == 4 ? 2 : 1;
}

} // namespace

std::size_t Utf8CharLength(std::string_view AText, std::size_t APos)
{
  const auto lLead = static_cast<unsigned char>(AText[APos]);
  for (const TSequenceRule& lRule : cRules)
    if (lLead >= lRule.First && lLead <= lRule.Last)
      return Matches(lRule, AText, APos) ? lRule.Length : 1;
  return 1;
}

TUtf8Char Utf8CharAt(std::string_view AText, std::size_t APos)
{
  const std::size_t lLength = Utf8CharLength(AText, APos);
  const auto lLead = static_cast<unsigned char>(AText[APos]);
  if (lLength == 1)
    return {lLead < 0x80 ? char32_t(lLead) : char32_t(0xFFFD), 1};
  // The lead byte's payload bits, then six of every continuation byte.
  char32_t lCodePoint = lLead & (0x7F >> lLength);
  for (std::size_t lIndex = 1; lIndex < lLength; ++lIndex)
    lCodePoint = (lCodePoint << 6) | (static_cast<unsigned char>(AText[APos + lIndex]) & 0x3F);
  return {lCodePoint, lLength};
}

TUtf8Char Utf8CharBefore(std::string_view AText, std::size_t APos)
{
  // A sequence is at most four bytes long: its lead lies at most three continuation bytes back.
  std::size_t lLead = APos - 1;
  while (lLead > 0 && APos - lLead < 4 && IsContinuation(static_cast<unsigned char>(AText[lLead])))
    --lLead;
  const TUtf8Char lChar = Utf8CharAt(AText, lLead);
  return lLead + lChar.Length == APos ? lChar : TUtf8Char{0xFFFD, 1};
}

std::string Utf8Encoded(char32_t ACodePoint)
{
  char lBytes[4];
  return std::string(lBytes, AppendUtf8(lBytes, ACodePoint));
}

std::size_t Utf16Units(char32_t ACodePoint)
{
  return ACodePoint > 0xFFFF ? 2 : 1;
}

constexpr std::size_t cAsciiBlock = 64;

// The length of the longest run of whole ASCII blocks at APos. A fixed size without a branch inside lets
// the compiler test many bytes at once: the gate on a peer text of 4 M letters, which counts what it does
// not show, takes 0.7 ms with them, 36 ms character by character (scripts/bench, peer text gate).
std::size_t AsciiBlocks(std::string_view AText, std::size_t APos)
{
  const std::size_t lStart = APos;
  for (; APos + cAsciiBlock <= AText.size(); APos += cAsciiBlock) {
    unsigned char lBits = 0;
    for (std::size_t lIndex = 0; lIndex < cAsciiBlock; ++lIndex)
      lBits |= static_cast<unsigned char>(AText[APos + lIndex]);
    if (lBits >= 0x80)
      break;
  }
  return APos - lStart;
}

std::size_t Utf16Length(std::string_view AText)
{
  std::size_t lUnits = 0;
  std::size_t lPos = 0;
  while (lPos < AText.size()) {
    const std::size_t lAscii = AsciiBlocks(AText, lPos);
    lUnits += lAscii;
    lPos += lAscii;
    // A block that is not all ASCII, character by character.
    for (const std::size_t lEnd = std::min(AText.size(), lPos + cAsciiBlock); lPos < lEnd;) {
      const std::size_t lLength = Utf8CharLength(AText, lPos);
      lUnits += Utf16UnitsOfLength(lLength);
      lPos += lLength;
    }
  }
  return lUnits;
}

std::string_view Utf16Prefix(std::string_view AText, std::size_t AUnits)
{
  std::size_t lUnits = 0;
  std::size_t lPos = 0;
  while (lPos < AText.size()) {
    const std::size_t lLength = Utf8CharLength(AText, lPos);
    if (lUnits + Utf16UnitsOfLength(lLength) > AUnits)
      break;
    lUnits += Utf16UnitsOfLength(lLength);
    lPos += lLength;
  }
  return AText.substr(0, lPos);
}
