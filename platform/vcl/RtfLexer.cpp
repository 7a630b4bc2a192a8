#include "platform/vcl/RtfLexer.h"

#include <algorithm>
#include <limits>

namespace {

bool IsLetter(char AChar)
{
  return (AChar >= 'a' && AChar <= 'z') || (AChar >= 'A' && AChar <= 'Z');
}

bool IsDigit(char AChar)
{
  return AChar >= '0' && AChar <= '9';
}

int HexValue(char AChar)
{
  if (IsDigit(AChar))
    return AChar - '0';
  if (AChar >= 'a' && AChar <= 'f')
    return AChar - 'a' + 10;
  if (AChar >= 'A' && AChar <= 'F')
    return AChar - 'A' + 10;
  return -1;
}

TRtfToken MakeToken(TRtfTokenKind AKind)
{
  TRtfToken lToken;
  lToken.Kind = AKind;
  return lToken;
}

} // namespace

TRtfToken TRtfLexer::Next()
{
  // Line breaks in the source carry no meaning; \r and \n after a backslash are handled in ReadEscape.
  while (!AtEnd() && (Peek() == '\r' || Peek() == '\n'))
    ++FPos;
  if (AtEnd())
    return MakeToken(TRtfTokenKind::End);
  switch (Peek()) {
  case '{': ++FPos; return MakeToken(TRtfTokenKind::GroupStart);
  case '}': ++FPos; return MakeToken(TRtfTokenKind::GroupEnd);
  case '\\': ++FPos; return ReadEscape();
  default: return ReadText();
  }
}

void TRtfLexer::SkipBytes(std::int64_t ACount)
{
  if (ACount <= 0)
    return;
  const std::size_t lLeft = FInput.size() - FPos;
  FPos += std::min<std::size_t>(lLeft, static_cast<std::uint64_t>(ACount));
}

TRtfToken TRtfLexer::ReadEscape()
{
  if (AtEnd())
    return MakeToken(TRtfTokenKind::End);
  const char lChar = Peek();
  if (IsLetter(lChar))
    return ReadControlWord();
  if (lChar == '\'')
    return ReadHexByte();
  ++FPos;
  if (lChar == '{' || lChar == '}' || lChar == '\\') {
    TRtfToken lToken = MakeToken(TRtfTokenKind::Text);
    lToken.Text = FInput.substr(FPos - 1, 1);
    return lToken;
  }
  if (lChar == '\r' || lChar == '\n') {
    // A backslash before a line break is a paragraph mark.
    TRtfToken lToken = MakeToken(TRtfTokenKind::ControlWord);
    lToken.Text = "par";
    return lToken;
  }
  TRtfToken lToken = MakeToken(TRtfTokenKind::ControlSymbol);
  lToken.Symbol = lChar;
  return lToken;
}

TRtfToken TRtfLexer::ReadControlWord()
{
  TRtfToken lToken = MakeToken(TRtfTokenKind::ControlWord);
  const std::size_t lStart = FPos;
  while (!AtEnd() && IsLetter(Peek()))
    ++FPos;
  lToken.Text = FInput.substr(lStart, FPos - lStart);

  // A minus sign belongs to the control word even when no digit follows it (a cut or damaged parameter).
  const bool lNegative = !AtEnd() && Peek() == '-';
  if (lNegative)
    ++FPos;
  std::int64_t lValue = 0;
  while (!AtEnd() && IsDigit(Peek())) {
    lToken.HasParam = true;
    lValue = std::min<std::int64_t>(lValue * 10 + (Peek() - '0'), std::int64_t{1} << 32);
    ++FPos;
  }
  if (lNegative)
    lValue = -lValue;
  lToken.Param = static_cast<std::int32_t>(std::clamp<std::int64_t>(lValue, std::numeric_limits<std::int32_t>::min(),
                                                                    std::numeric_limits<std::int32_t>::max()));
  // One blank delimits the control word and belongs to it.
  if (!AtEnd() && Peek() == ' ')
    ++FPos;
  return lToken;
}

TRtfToken TRtfLexer::ReadHexByte()
{
  ++FPos; // the apostrophe
  const int lHigh = AtEnd() ? -1 : HexValue(Peek());
  const int lLow = FPos + 1 < FInput.size() ? HexValue(FInput[FPos + 1]) : -1;
  if (lHigh < 0 || lLow < 0) {
    // A broken escape takes the hex digit it has and stands for nothing; what follows is read as usual.
    FPos += lHigh >= 0;
    return MakeToken(TRtfTokenKind::Text);
  }
  FPos += 2;
  TRtfToken lToken = MakeToken(TRtfTokenKind::HexByte);
  lToken.Byte = static_cast<std::uint8_t>(lHigh * 16 + lLow);
  return lToken;
}

TRtfToken TRtfLexer::ReadText()
{
  const std::size_t lStart = FPos;
  while (!AtEnd()) {
    const char lChar = Peek();
    if (lChar == '{' || lChar == '}' || lChar == '\\' || lChar == '\r' || lChar == '\n')
      break;
    ++FPos;
  }
  TRtfToken lToken = MakeToken(TRtfTokenKind::Text);
  lToken.Text = FInput.substr(lStart, FPos - lStart);
  return lToken;
}
