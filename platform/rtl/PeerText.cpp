#include "platform/rtl/PeerText.h"

#include "platform/rtl/ProxyCredentials.h"
#include "platform/rtl/ShownCharacter.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view cHidden = "***";
constexpr std::string_view cReplacement = "\xEF\xBF\xBD"; // U+FFFD, for ill-formed UTF-8

// The text as it is shown, built piece by piece: blanks and breaks wait until something visible
// follows them, so that none stands at either end, and runs of breaks are one.
class TShownText {
public:
  TShownText(std::size_t AUnits, bool AKeepLines) : FUnits(AUnits), FKeepLines(AKeepLines) {}

  void Blank(std::size_t AFrom)
  {
    Wait(AFrom);
    ++FBlanks;
  }

  void Break(std::size_t AFrom)
  {
    if (!FKeepLines)
      return Blank(AFrom);
    Wait(AFrom);
    // Blanks at a line's end go; the next line's own indentation stays.
    FBlanks = 0;
    FBreak = true;
  }

  // False when APiece no longer fits: ARest receives where the text was cut.
  bool Visible(std::string_view APiece, std::size_t AUnits, std::size_t AFrom, std::size_t& ARest)
  {
    const bool lFirst = FText.empty();
    const std::size_t lBreak = FBreak && !lFirst ? 1 + cPeerTextIndent.size() : 0;
    const std::size_t lBlanks = lFirst ? 0 : FBlanks;
    if (FUsed + lBreak + lBlanks + AUnits > FUnits) {
      ARest = FWaitingFrom.value_or(AFrom);
      return false;
    }
    if (lBreak != 0)
      FText.append("\n").append(cPeerTextIndent);
    FText.append(lBlanks, ' ');
    FText.append(APiece);
    FUsed += lBreak + lBlanks + AUnits;
    FBlanks = 0;
    FBreak = false;
    FWaitingFrom.reset();
    return true;
  }

  const std::string& Text() const { return FText; }
  // Where the blanks and breaks that wait for something visible began.
  const std::optional<std::size_t>& WaitingFrom() const { return FWaitingFrom; }

private:
  void Wait(std::size_t AFrom)
  {
    if (!FWaitingFrom)
      FWaitingFrom = AFrom;
  }

  std::size_t FUnits;
  bool FKeepLines;
  std::string FText;
  std::size_t FUsed = 0;
  std::size_t FBlanks = 0;
  bool FBreak = false;
  std::optional<std::size_t> FWaitingFrom; // where the waiting blanks and breaks began
};

std::string Characters(std::size_t ACount, std::string_view AWhich)
{
  return std::to_string(ACount) + std::string(AWhich) + (ACount == 1 ? " character" : " characters");
}

struct TShowEnd {
  bool Cut = false;   // the length was reached
  std::size_t At = 0; // where the text was cut, or where showing stopped
};

// Shows APeerText's characters before AEnd, its credential runs as "***".
TShowEnd Show(std::string_view APeerText, std::size_t AEnd, TCredentialRuns& ARuns, TShownText& AShown)
{
  std::optional<TTextRun> lRun = ARuns.Next();
  std::size_t lCut = 0;
  std::size_t lPos = 0;
  while (lPos < AEnd) {
    if (lRun && lRun->Begin == lPos) {
      if (!AShown.Visible(cHidden, cHidden.size(), lPos, lCut))
        return {true, lCut};
      lPos = lRun->End;
      lRun = ARuns.Next();
      continue;
    }
    TShownChar lChar = ShownCharAt(APeerText, lPos);
    // A run never begins inside a character, but ill-formed text may make it seem so.
    if (lRun && lPos + lChar.Length > lRun->Begin)
      lChar = {0xFFFD, lRun->Begin - lPos, TShownAs::Visible};
    const std::size_t lFrom = std::exchange(lPos, lPos + lChar.Length);
    if (lChar.As == TShownAs::Break)
      AShown.Break(lFrom);
    else if (lChar.As == TShownAs::Blank)
      AShown.Blank(lFrom);
    else if (!AShown.Visible(lChar.CodePoint == 0xFFFD ? cReplacement : APeerText.substr(lFrom, lChar.Length),
                             Utf16Units(lChar.CodePoint), lFrom, lCut))
      return {true, lCut};
  }
  return {false, lPos};
}

} // namespace

TPeerTextGate::TPeerTextGate(const std::string& AUser, const std::string& APassword)
    : FToken(BasicCredentials(AUser, APassword).substr(6)), FPassword(APassword)
{
}

std::string TPeerTextGate::Text(std::string_view APeerText) const
{
  return Shown(APeerText, cPeerTextLength, true, std::nullopt);
}

std::string TPeerTextGate::Line(std::string_view APeerText) const
{
  return Shown(APeerText, cPeerLineLength, false, std::nullopt);
}

std::string TPeerTextGate::Text(std::string_view AStart, std::size_t AUnitsAfter) const
{
  return Shown(AStart, cPeerTextLength, true, AUnitsAfter);
}

std::string TPeerTextGate::Line(std::string_view AStart, std::size_t AUnitsAfter) const
{
  return Shown(AStart, cPeerLineLength, false, AUnitsAfter);
}

std::string TPeerTextGate::Shown(std::string_view APeerText, std::size_t AUnits, bool AKeepLines,
                                 std::optional<std::size_t> AUnitsAfter) const
{
  TCredentialRuns lRuns(APeerText, FToken, FPassword);
  // Of a text's start, the last bytes may begin a password or token that runs on past it: they are the
  // rest's.
  const std::size_t lMargin = AUnitsAfter ? lRuns.MaxOccurrenceLength() : 0;
  const std::size_t lEnd = APeerText.size() - std::min(lMargin, APeerText.size());
  TShownText lShown(AUnits, AKeepLines);
  const TShowEnd lShowEnd = Show(APeerText, lEnd, lRuns, lShown);
  std::optional<std::size_t> lRest;
  if (lShowEnd.Cut)
    lRest = lShowEnd.At;
  else if (AUnitsAfter)
    lRest = lShown.WaitingFrom().value_or(lShowEnd.At);
  const std::size_t lRestUnits = lRest ? Utf16Length(APeerText.substr(*lRest)) + AUnitsAfter.value_or(0) : 0;
  if (lRestUnits > 0) {
    const std::string lCount = "\xE2\x80\xA6 (" + Characters(lRestUnits, " more") + ")";
    return lShown.Text().empty() ? lCount : lShown.Text() + " " + lCount;
  }
  if (lShown.Text().empty() && !APeerText.empty())
    return "(" + Characters(Utf16Length(APeerText), "") + " without readable text)";
  return lShown.Text();
}
