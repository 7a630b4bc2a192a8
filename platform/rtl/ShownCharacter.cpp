/*
 * Sorts characters into line breaks, blanks and visible ones by their ICU general category, and
 * reads the character at a byte position, taking CR LF as one two-byte break.
 */
#include "platform/rtl/ShownCharacter.h"

#include "platform/rtl/Utf8.h"

#include <unicode/uchar.h>

#include <cstdint>

namespace {

// Only these categories show as they stand; controls, format characters, private use, unassigned
// code points and line or paragraph separators become blanks.
constexpr std::uint32_t cShownCategories =
    U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK | U_GC_ZS_MASK;

} // namespace

TShownAs ShownAs(char32_t ACodePoint)
{
  if (ACodePoint == U'\r' || ACodePoint == U'\n')
    return TShownAs::Break;
  // In ASCII the space, the controls and DEL are blanks; everything else shows.
  if (ACodePoint < 0x80)
    return ACodePoint <= 0x20 || ACodePoint == 0x7F ? TShownAs::Blank : TShownAs::Visible;
  // The space separators beyond ASCII (no-break space and the like) show as the peer wrote them.
  return (U_GET_GC_MASK(static_cast<UChar32>(ACodePoint)) & cShownCategories) != 0 ? TShownAs::Visible
                                                                                   : TShownAs::Blank;
}

TShownChar ShownCharAt(std::string_view AText, std::size_t APos)
{
  const auto lByte = static_cast<unsigned char>(AText[APos]);
  if (lByte < 0x80) {
    if (lByte == '\r' && APos + 1 < AText.size() && AText[APos + 1] == '\n')
      return {U'\n', 2, TShownAs::Break};
    return {lByte, 1, ShownAs(lByte)};
  }
  const TUtf8Char lChar = Utf8CharAt(AText, APos);
  return {lChar.CodePoint, lChar.Length, ShownAs(lChar.CodePoint)};
}
