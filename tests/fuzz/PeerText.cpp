// The gate for a peer's text, on any text and any password: what it shows is well-formed UTF-8 of
// letters, marks, numbers, punctuation, symbols and space separators (and, on several lines, line
// breaks) only, as long as the length allows, and holds neither the password (of four characters or
// more, where it counts everywhere) nor its token, however the peer wrote their blanks.
//
// Input: one byte for the password's length (0 to 15), the password, then the peer's text. The text is
// shown whole, and as a start whose rest is only counted (a reader that kept no more of a long text).

#include "tests/fuzz/FuzzSupport.h"

#include "platform/rtl/PeerText.h"
#include "platform/rtl/ProxyCredentials.h"
#include "platform/rtl/Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// The shown part, without the gate's own words at its end.
std::string_view ShownPart(std::string_view AShown)
{
  if (AShown.starts_with("\xE2\x80\xA6 ("))
    return {};
  const auto lCut = AShown.rfind(" \xE2\x80\xA6 (");
  if (lCut != std::string_view::npos && (AShown.ends_with(" more characters)") || AShown.ends_with(" more character)")))
    return AShown.substr(0, lCut);
  return AShown.ends_with(" without readable text)") ? std::string_view() : AShown;
}

// Checked by category, not by the gate's own test of a character.
bool IsOrdinary(char32_t ACodePoint)
{
  return (U_GET_GC_MASK(static_cast<UChar32>(ACodePoint)) &
          (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK | U_GC_ZS_MASK)) != 0;
}

void CheckCharacters(std::string_view AShown, bool AKeepLines)
{
  for (std::size_t lPos = 0; lPos < AShown.size();) {
    const TUtf8Char lChar = Utf8CharAt(AShown, lPos);
    FuzzCheck(lChar.CodePoint != 0xFFFD || AShown.compare(lPos, 3, "\xEF\xBF\xBD") == 0, "ill-formed UTF-8 shown");
    FuzzCheck((AKeepLines && lChar.CodePoint == '\n') || IsOrdinary(lChar.CodePoint),
              "a character shown that is not visible and ordinary in a line");
    lPos += lChar.Length;
  }
}

// The password is hidden wherever the text shown would hold it: when it has four characters or more and
// anything visible, and holds neither the mask nor a line break (the password field holds one line).
bool HiddenEverywhere(const std::string& APassword)
{
  std::size_t lCharacters = 0;
  bool lVisible = false;
  for (std::size_t lPos = 0; lPos < APassword.size(); ++lCharacters) {
    const TUtf8Char lChar = Utf8CharAt(APassword, lPos);
    lVisible = lVisible || (lChar.CodePoint != ' ' && IsOrdinary(lChar.CodePoint));
    lPos += lChar.Length;
  }
  return lCharacters >= cWholeWordPasswordLength && lVisible && APassword.find_first_of("*\r\n") == std::string::npos;
}

void Check(std::string_view AShown, std::size_t AUnits, bool AKeepLines, const std::string& APassword,
           const std::string& AToken)
{
  CheckCharacters(AShown, AKeepLines);
  const std::string_view lPart = ShownPart(AShown);
  FuzzCheck(Utf16Length(lPart) <= AUnits, "more shown than the length allows");
  FuzzCheck(AToken.empty() || lPart.find(AToken) == std::string_view::npos, "the token shown");
  FuzzCheck(!HiddenEverywhere(APassword) || lPart.find(APassword) == std::string_view::npos, "the password shown");
  if (AKeepLines)
    for (std::size_t lBreak = lPart.find('\n'); lBreak != std::string_view::npos; lBreak = lPart.find('\n', lBreak + 1))
      FuzzCheck(lPart.substr(lBreak + 1).starts_with(cPeerTextIndent), "a further line not indented");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  if (ASize == 0)
    return 0;
  const std::size_t lLength = std::min<std::size_t>(AData[0] % 16, ASize - 1);
  const std::string lPassword = FuzzText(AData + 1, lLength);
  const std::string lText = FuzzText(AData + 1 + lLength, ASize - 1 - lLength);
  const TPeerTextGate lGate("anna", lPassword);
  const std::string lToken = BasicCredentials("anna", lPassword).substr(6);
  Check(lGate.Text(lText), cPeerTextLength, true, lPassword, lToken);
  Check(lGate.Line(lText), cPeerLineLength, false, lPassword, lToken);
  // Cut anywhere, also inside a character or the password: nothing shown of the start may be part of it.
  const std::string lStart = lText.substr(0, lText.size() / 2);
  const std::size_t lAfter = Utf16Length(std::string_view(lText).substr(lStart.size()));
  Check(lGate.Text(lStart, lAfter), cPeerTextLength, true, lPassword, lToken);
  Check(lGate.Line(lStart, lAfter), cPeerLineLength, false, lPassword, lToken);
  FuzzCheck(lText.empty() == lGate.Text(lText).empty(), "a text that is not empty shown as nothing");
  return 0;
}
