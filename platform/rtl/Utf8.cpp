#include "platform/rtl/Utf8.h"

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

std::size_t Utf16Units(std::size_t AByteLength)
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

std::size_t Utf16Length(std::string_view AText)
{
  std::size_t lUnits = 0;
  for (std::size_t lPos = 0; lPos < AText.size();) {
    const std::size_t lLength = Utf8CharLength(AText, lPos);
    lUnits += Utf16Units(lLength);
    lPos += lLength;
  }
  return lUnits;
}

std::string_view Utf16Prefix(std::string_view AText, std::size_t AUnits)
{
  std::size_t lUnits = 0;
  std::size_t lPos = 0;
  while (lPos < AText.size()) {
    const std::size_t lLength = Utf8CharLength(AText, lPos);
    if (lUnits + Utf16Units(lLength) > AUnits)
      break;
    lUnits += Utf16Units(lLength);
    lPos += lLength;
  }
  return AText.substr(0, lPos);
}
