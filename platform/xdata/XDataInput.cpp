#include "platform/xdata/XDataInput.h"

#include "platform/rtl/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>

namespace {

// The value of a hexadecimal digit, or -1.
int HexDigit(std::uint8_t AByte)
{
  if (AByte >= '0' && AByte <= '9')
    return AByte - '0';
  const int lLower = AByte | 0x20;
  return lLower >= 'a' && lLower <= 'f' ? lLower - 'a' + 10 : -1;
}

// The code unit of the escape \uXXXX at APos, or -1.
int EscapedUnit(std::span<const std::uint8_t> AText, std::size_t APos)
{
  if (AText.size() - APos < 6 || AText[APos] != '\\' || AText[APos + 1] != 'u')
    return -1;
  int lUnit = 0;
  for (std::size_t lIndex = 2; lIndex < 6; ++lIndex) {
    const int lDigit = HexDigit(AText[APos + lIndex]);
    if (lDigit < 0)
      return -1;
    lUnit = lUnit * 16 + lDigit;
  }
  return lUnit;
}

// The end of the escape at APos (a backslash), a surrogate pair's two escapes taken as one; APos when
// the parser refuses it.
std::size_t EscapeEnd(std::span<const std::uint8_t> AText, std::size_t APos)
{
  if (APos + 1 == AText.size())
    return APos;
  const std::uint8_t lKind = AText[APos + 1];
  if (lKind != 'u')
    return std::string_view(R"("\/bfnrt)").find(static_cast<char>(lKind)) != std::string_view::npos ? APos + 2 : APos;
  const int lUnit = EscapedUnit(AText, APos);
  if (lUnit < 0 || IsLowSurrogate(lUnit))
    return APos;
  if (!IsHighSurrogate(lUnit))
    return APos + 6;
  return IsLowSurrogate(EscapedUnit(AText, APos + 6)) ? APos + 12 : APos;
}

// The end of the character or escape at APos inside a string literal; APos at the closing quote, at the
// end, and where the parser refuses what stands there (the same rules as its own, UTF-8 included).
std::size_t CharacterEnd(std::span<const std::uint8_t> AText, std::size_t APos)
{
  if (APos == AText.size())
    return APos;
  const std::uint8_t lByte = AText[APos];
  if (lByte >= 0x80) {
    const std::string_view lText(reinterpret_cast<const char*>(AText.data()), AText.size());
    const std::size_t lLength = Utf8CharLength(lText, APos);
    return lLength > 1 ? APos + lLength : APos;
  }
  if (lByte == '\\')
    return EscapeEnd(AText, APos);
  return lByte < 0x20 || lByte == '"' ? APos : APos + 1;
}

constexpr std::size_t cPlainBlock = 64;

// The length of the run of whole blocks at APos that hold only printable ASCII other than the quote and
// the backslash. A fixed size without a branch inside lets the compiler test many bytes at once: the
// hostile answer's string of 60 MB is read in 81 ms with them, 280 ms character by character
// (scripts/bench, hostile XData answer, string).
std::size_t PlainBlocks(std::span<const std::uint8_t> AText, std::size_t APos)
{
  const std::size_t lStart = APos;
  for (; APos + cPlainBlock <= AText.size(); APos += cPlainBlock) {
    unsigned char lSpecial = 0;
    for (std::size_t lIndex = 0; lIndex < cPlainBlock; ++lIndex) {
      const std::uint8_t lByte = AText[APos + lIndex];
      lSpecial |= (static_cast<std::uint8_t>(lByte - 0x20) >= 0x60) | (lByte == '"') | (lByte == '\\');
    }
    if (lSpecial)
      break;
  }
  return APos - lStart;
}

// The end of the run of valid characters and escapes from APos, or the first end of one at or past
// AStop.
std::size_t ValidEnd(std::span<const std::uint8_t> AText, std::size_t APos, std::size_t AStop)
{
  const std::span<const std::uint8_t> lPlainPart = AText.first(std::min(AStop, AText.size()));
  while (APos < AStop) {
    APos += PlainBlocks(lPlainPart, APos);
    // A block that is not all plain, character by character.
    for (const std::size_t lBlockEnd = std::min(APos + cPlainBlock, AStop); APos < lBlockEnd;) {
      const std::size_t lEnd = CharacterEnd(AText, APos);
      if (lEnd == APos)
        return APos;
      APos = lEnd;
    }
  }
  return APos;
}

// Takes the one string that a literal holds.
class TStringSax final : public nlohmann::json_sax<nlohmann::json> {
public:
  std::string Text;
  std::size_t ErrorAt = 0;

  bool string(string_t& AValue) override
  {
    Text = std::move(AValue);
    return true;
  }
  bool parse_error(std::size_t APosition, const std::string&, const nlohmann::detail::exception&) override
  {
    ErrorAt = APosition;
    return false;
  }
  // A literal holds a string and nothing else.
  bool null() override { return false; }
  bool boolean(bool) override { return false; }
  bool number_integer(number_integer_t) override { return false; }
  bool number_unsigned(number_unsigned_t) override { return false; }
  bool number_float(number_float_t, const string_t&) override { return false; }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return false; }
  bool key(string_t&) override { return false; }
  bool end_object() override { return false; }
  bool start_array(std::size_t) override { return false; }
  bool end_array() override { return false; }
};

} // namespace

TXDataInput& TXDataInput::operator++()
{
  Step(FBody[FPos++]);
  if (FPos == FCheckAt && FLexical != TLexical::Outside)
    PlanCut();
  if (FPos == FCutFrom)
    Cut();
  return *this;
}

void TXDataInput::Step(std::uint8_t AByte)
{
  switch (FLexical) {
  case TLexical::Outside:
    if (AByte == '"') {
      FLexical = TLexical::Inside;
      FLiteralStart = FPos;
      FCheckAt = FPos + cXDataLongLiteral;
      FState->LastLong.reset();
    }
    break;
  case TLexical::Inside:
    if (AByte == '\\')
      FLexical = TLexical::Escape;
    else if (AByte == '"')
      FLexical = TLexical::Outside;
    break;
  case TLexical::Escape: FLexical = TLexical::Inside; break;
  }
}

void TXDataInput::PlanCut()
{
  // Where the parser stands may be inside a character or escape: the characters from the literal's
  // start tell. It reads on to the end of that one, where the jump starts. When it stands on one that it
  // refuses, there is no jump: it fails a few bytes on.
  const std::size_t lFrom = ValidEnd(FBody, FLiteralStart, FPos);
  if (lFrom < FPos)
    return;
  const std::size_t lTo = ValidEnd(FBody, lFrom, FBody.size());
  if (lTo > lFrom) {
    FCutFrom = lFrom;
    FCutTo = lTo;
  }
}

void TXDataInput::Cut()
{
  FState->LastLong = TXDataLongLiteral{FBody.subspan(FLiteralStart, FCutTo - FLiteralStart), FCutFrom - FLiteralStart,
                                       FCutTo < FBody.size() && FBody[FCutTo] == '"'};
  FState->Skipped += FCutTo - FCutFrom;
  FPos = FCutTo;
  FCutFrom = FCutTo = cNoCut;
}

std::optional<std::string> XDataLiteralText(const TXDataLongLiteral& ALiteral, std::size_t& AErrorPosition)
{
  // The literal with its quotes, which stand right before and after its bytes in the body.
  const std::span<const std::uint8_t> lQuoted(ALiteral.Raw.data() - 1, ALiteral.Raw.size() + (ALiteral.Closed ? 2 : 1));
  TStringSax lSax;
  if (nlohmann::json::sax_parse(lQuoted.begin(), lQuoted.end(), &lSax))
    return std::move(lSax.Text);
  AErrorPosition = lSax.ErrorAt;
  return std::nullopt;
}

std::size_t XDataLiteralUnits(const TXDataLongLiteral& ALiteral, std::size_t AFrom)
{
  const std::string_view lRaw = ALiteral.RawText();
  std::size_t lUnits = 0;
  std::size_t lPos = AFrom;
  while (lPos < lRaw.size()) {
    const std::size_t lEscape = std::min(lRaw.find('\\', lPos), lRaw.size());
    lUnits += Utf16Length(lRaw.substr(lPos, lEscape - lPos));
    if (lEscape == lRaw.size())
      break;
    // "\u0041" and "\n" alike are one unit; a surrogate pair is two escapes.
    const bool lHex = lEscape + 1 < lRaw.size() && lRaw[lEscape + 1] == 'u';
    lUnits += 1;
    lPos = lEscape + (lHex ? 6 : 2);
  }
  return lUnits;
}
