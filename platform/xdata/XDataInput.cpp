#include "platform/xdata/XDataInput.h"

#include "platform/rtl/Utf8.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <string_view>

namespace {

bool IsContinuation(std::uint8_t AByte)
{
  return (AByte & 0xC0) == 0x80;
}

unsigned HexDigit(std::uint8_t AByte)
{
  if (AByte >= '0' && AByte <= '9')
    return AByte - '0';
  return (AByte | 0x20) >= 'a' && (AByte | 0x20) <= 'f' ? (AByte | 0x20) - 'a' + 10 : 0;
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
  if (MayCut())
    SkipToClosingQuote();
  return *this;
}

void TXDataInput::Step(std::uint8_t AByte)
{
  const bool lHighSurrogate = std::exchange(FAfterHighSurrogate, false);
  switch (FLexical) {
  case TLexical::Outside:
    if (AByte == '"') {
      FLexical = TLexical::Inside;
      FLiteralStart = FPos;
      FState->LastLong.reset();
    }
    break;
  case TLexical::Inside:
    if (AByte == '\\')
      FLexical = TLexical::Escape;
    else if (AByte == '"')
      FLexical = TLexical::Outside;
    FAfterHighSurrogate = lHighSurrogate && AByte == '\\';
    break;
  case TLexical::Escape:
    FLexical = AByte == 'u' ? TLexical::Hex : TLexical::Inside;
    FHexLeft = 4;
    FHexValue = 0;
    FAfterHighSurrogate = lHighSurrogate && AByte == 'u';
    break;
  case TLexical::Hex:
    FHexValue = FHexValue * 16 + HexDigit(AByte);
    if (--FHexLeft == 0) {
      FLexical = TLexical::Inside;
      FAfterHighSurrogate = FHexValue >= 0xD800 && FHexValue <= 0xDBFF;
    } else {
      FAfterHighSurrogate = lHighSurrogate;
    }
    break;
  }
}

bool TXDataInput::MayCut() const
{
  // A cut after a high surrogate's escape would leave it without its pair, which the parser refuses.
  return FLexical == TLexical::Inside && !FAfterHighSurrogate && FPos - FLiteralStart >= cXDataLongLiteral &&
         FPos < FBody.size() && FBody[FPos] != '"' && !IsContinuation(FBody[FPos]);
}

void TXDataInput::SkipToClosingQuote()
{
  std::size_t lEnd = FPos;
  while (lEnd < FBody.size() && FBody[lEnd] != '"')
    lEnd += FBody[lEnd] == '\\' ? 2 : 1;
  lEnd = std::min(lEnd, FBody.size());
  FState->LastLong =
      TXDataLongLiteral{FBody.subspan(FLiteralStart, lEnd - FLiteralStart), FPos - FLiteralStart, lEnd < FBody.size()};
  FState->Skipped += lEnd - FPos;
  FPos = lEnd;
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
