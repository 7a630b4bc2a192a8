// The gate for a peer's text, on any text and any password: what it shows is well-formed UTF-8 without
// a control or format character, as long as the length allows, and holds neither the password (of
// four characters or more, where it counts everywhere) nor its token.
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

void CheckCharacters(std::string_view AShown, bool AKeepLines)
{
  for (std::size_t lPos = 0; lPos < AShown.size();) {
    const TUtf8Char lChar = Utf8CharAt(AShown, lPos);
    FuzzCheck(lChar.CodePoint != 0xFFFD || AShown.compare(lPos, 3, "\xEF\xBF\xBD") == 0, "ill-formed UTF-8 shown");
    const int8_t lType = u_charType(static_cast<UChar32>(lChar.CodePoint));
    FuzzCheck((AKeepLines && lChar.CodePoint == '\n') || (lType != U_CONTROL_CHAR && lType != U_FORMAT_CHAR &&
                                                          lType != U_LINE_SEPARATOR && lType != U_PARAGRAPH_SEPARATOR),
              "a control or format character shown");
    lPos += lChar.Length;
  }
}

void Check(std::string_view AShown, std::size_t AUnits, bool AKeepLines, const std::string& APassword,
           const std::string& AToken)
{
  CheckCharacters(AShown, AKeepLines);
  const std::string_view lPart = ShownPart(AShown);
  FuzzCheck(Utf16Length(lPart) <= AUnits, "more shown than the length allows");
  FuzzCheck(AToken.empty() || lPart.find(AToken) == std::string_view::npos, "the token shown");
  const bool lLong = std::all_of(APassword.begin(), APassword.end(), [](unsigned char C) { return std::isalnum(C); }) &&
                     APassword.size() >= cWholeWordPasswordLength;
  FuzzCheck(!lLong || lPart.find(APassword) == std::string_view::npos, "the password shown");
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
