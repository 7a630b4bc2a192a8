#include "platform/rtl/TextLine.h"

#include "platform/rtl/Encoding.h"

#include <algorithm>

namespace {

// Characters that would break the line, or lay out what follows them other than it reads.
bool BreaksTheLine(char16_t AUnit)
{
  return AUnit < 0x20 || (AUnit >= 0x7F && AUnit <= 0x9F) || AUnit == 0x2028 || AUnit == 0x2029 || AUnit == 0x200E ||
         AUnit == 0x200F || (AUnit >= 0x202A && AUnit <= 0x202E) || (AUnit >= 0x2066 && AUnit <= 0x2069);
}

bool IsHighSurrogate(char16_t AUnit)
{
  return AUnit >= 0xD800 && AUnit <= 0xDBFF;
}

} // namespace

std::string TextLine(std::string_view AText, std::size_t AUnits)
{
  std::u16string lText = Utf8ToUtf16(AText);
  std::replace_if(lText.begin(), lText.end(), BreaksTheLine, u' ');
  const std::size_t lFirst = std::min(lText.find_first_not_of(u' '), lText.size());
  std::size_t lEnd = std::min(lText.size(), lFirst + AUnits);
  // Half of a pair would become U+FFFD.
  if (lEnd < lText.size() && lEnd > lFirst && IsHighSurrogate(lText[lEnd - 1]))
    --lEnd;
  while (lEnd > lFirst && lText[lEnd - 1] == u' ')
    --lEnd;
  return Utf16ToUtf8(std::u16string_view(lText).substr(lFirst, lEnd - lFirst));
}
