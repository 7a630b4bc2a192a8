#include "platform/rtl/PeerText.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Utf8.h"

namespace {

// Characters that would break the line, or lay out what follows them other than it reads.
bool IsBlanked(char16_t AUnit)
{
  return AUnit < 0x20 || (AUnit >= 0x7F && AUnit <= 0x9F) || AUnit == 0x2028 || AUnit == 0x2029 || AUnit == 0x200E ||
         AUnit == 0x200F || (AUnit >= 0x202A && AUnit <= 0x202E) || (AUnit >= 0x2066 && AUnit <= 0x2069);
}

bool IsBlankOrBreak(char16_t AUnit)
{
  return AUnit == u' ' || AUnit == u'\n';
}

// The characters of AText up to AUnits code units, cleaned; AUsed receives the bytes they took.
std::u16string CleanPrefix(std::string_view AText, std::size_t AUnits, TPeerTextLines ALines, std::size_t& AUsed)
{
  const char16_t lBreak = ALines == TPeerTextLines::Keep ? u'\n' : u' ';
  std::u16string lText;
  std::size_t lPos = 0;
  while (lPos < AText.size()) {
    const std::size_t lLength = Utf8CharLength(AText, lPos);
    const std::u16string lChar = Utf8ToUtf16(AText.substr(lPos, lLength));
    if (lText.size() + lChar.size() > AUnits)
      break;
    lPos += lLength;
    const char16_t lUnit = lChar.size() == 1 ? lChar[0] : u'\0';
    if (lUnit == u'\r' && lPos < AText.size() && AText[lPos] == '\n')
      continue; // CR LF is one break: the LF makes it
    if (lUnit == u'\r' || lUnit == u'\n')
      lText += lBreak;
    else if (lChar.size() == 1 && IsBlanked(lUnit))
      lText += u' ';
    else
      lText += lChar;
  }
  AUsed = lPos;
  return lText;
}

} // namespace

std::string PeerText(std::string_view AText, std::size_t AUnits, TPeerTextLines ALines)
{
  // Leading blanks and breaks do not count against the units.
  std::size_t lLead = 0;
  while (lLead < AText.size() && static_cast<unsigned char>(AText[lLead]) <= 0x20)
    ++lLead;
  AText.remove_prefix(lLead);
  std::size_t lUsed = 0;
  std::u16string lText = CleanPrefix(AText, AUnits, ALines, lUsed);
  const std::size_t lFirst = lText.find_first_not_of(u" \n");
  lText.erase(0, lFirst == std::u16string::npos ? lText.size() : lFirst);
  while (!lText.empty() && IsBlankOrBreak(lText.back()))
    lText.pop_back();
  std::string lResult = Utf16ToUtf8(lText);
  const std::string_view lRest = AText.substr(lUsed);
  if (lRest.find_first_not_of(" \t\r\n") == std::string_view::npos)
    return lResult;
  return lResult + " \xE2\x80\xA6 (" + std::to_string(Utf16Length(lRest)) + " more characters)";
}
