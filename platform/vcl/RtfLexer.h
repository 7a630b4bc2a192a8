#pragma once
// Splits rich text (RTF) into its tokens: group braces, control words and symbols, hexadecimal escapes and
// runs of text. Any bytes are accepted: what forms no token is skipped or taken as text, and the end of the
// input ends whatever token it cuts.

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class TRtfTokenKind { GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text, End };

struct TRtfToken {
  TRtfTokenKind Kind = TRtfTokenKind::End;
  std::string_view Text; // the control word's name, or the run of text (never holding CR or LF)
  bool HasParam = false;
  std::int32_t Param = 0; // saturated to the int32 range
  char Symbol = 0;        // the character after the backslash of a control symbol
  std::uint8_t Byte = 0;  // the value of a \'hh escape
};

class TRtfLexer {
public:
  explicit TRtfLexer(std::string_view AInput) : FInput(AInput) {}

  TRtfToken Next();
  // Steps over the binary data that follows \binN; stops at the end of the input.
  void SkipBytes(std::int64_t ACount);

private:
  TRtfToken ReadEscape();
  TRtfToken ReadControlWord();
  TRtfToken ReadHexByte();
  TRtfToken ReadText();
  bool AtEnd() const { return FPos >= FInput.size(); }
  char Peek() const { return FInput[FPos]; }

  std::string_view FInput;
  std::size_t FPos = 0;
};
