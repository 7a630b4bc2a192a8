#pragma once
// What the JSON parser reads of an XData answer. The parser holds every string it reads twice over
// until the string ends (its decoded text, and its raw bytes for error messages), so a hostile answer's
// one string of 60 MB would cost three times the answer. This input hands the parser no more than
// cXDataLongLiteral bytes of any string literal, then its closing quote, and tells the reader where
// the whole literal lies: the reader takes from it what it needs (all of a result, the shown start of
// a server's text) and nothing of the rest. The parser still reads every byte outside long literals,
// and the first bytes of each. The bytes it does not read are checked by the rules it checks a string
// by, in the pass that finds the closing quote: at the first character or escape that it would refuse,
// the jump ends and the parser reads on itself, so that it fails there as on the whole body, at the
// same byte.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

constexpr std::size_t cXDataLongLiteral = 64 * 1024;

// A string literal that the parser saw only the start of.
struct TXDataLongLiteral {
  std::span<const std::uint8_t> Raw; // its bytes between the quotes
  std::size_t Seen = 0;              // of which the parser read these, up to a character's and escape's end
  bool Closed = false;               // a closing quote follows Raw

  std::string_view RawText() const { return {reinterpret_cast<const char*>(Raw.data()), Raw.size()}; }
};

// What the input tells the reader as the parser reads.
struct TXDataInputState {
  // The literal read last, when it was long; none once another begins.
  std::optional<TXDataLongLiteral> LastLong;
  // Bytes the parser did not read so far: a position the parser gives plus these is one in the body.
  std::size_t Skipped = 0;
};

// An input iterator over the body, for the parser.
class TXDataInput {
public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  TXDataInput(std::span<const std::uint8_t> ABody, std::size_t APos, TXDataInputState* AState)
      : FBody(ABody), FPos(APos), FState(AState)
  {
  }

  char operator*() const { return static_cast<char>(FBody[FPos]); }
  TXDataInput& operator++();
  TXDataInput operator++(int)
  {
    TXDataInput lBefore = *this;
    ++*this;
    return lBefore;
  }
  friend bool operator==(const TXDataInput& A, const TXDataInput& B) { return A.FPos == B.FPos; }

private:
  static constexpr std::size_t cNoCut = static_cast<std::size_t>(-1);
  enum class TLexical { Outside, Inside, Escape };

  void Step(std::uint8_t AByte);
  void PlanCut();
  void Cut();

  std::span<const std::uint8_t> FBody;
  std::size_t FPos;
  TXDataInputState* FState;
  TLexical FLexical = TLexical::Outside;
  std::size_t FLiteralStart = 0;
  std::size_t FCheckAt = cNoCut; // where the literal read becomes long
  std::size_t FCutFrom = cNoCut; // where the parser jumps to FCutTo
  std::size_t FCutTo = cNoCut;
};

// The whole text of a long literal, decoded by the parser; nullopt when it is no valid JSON string, with
// AErrorPosition set to where the parser failed, counted as the parser counts from the opening quote.
std::optional<std::string> XDataLiteralText(const TXDataLongLiteral& ALiteral, std::size_t& AErrorPosition);

// The UTF-16 code units of a literal's bytes from AFrom on, once decoded: an escape is one unit, a
// character as the run-time library counts it. Linear, and reads nothing but those bytes.
std::size_t XDataLiteralUnits(const TXDataLongLiteral& ALiteral, std::size_t AFrom);
