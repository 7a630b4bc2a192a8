#pragma once
// How a character of a peer's text shows in an error message or the result box. Only what is visible
// and ordinary in a line shows as it stands: letters, marks, numbers, punctuation, symbols and the space
// separators. Every other character (controls, format characters, surrogates, private use, unassigned
// code points and noncharacters, line and paragraph separators) could break a line, turn it around,
// hide what follows or mean something to the box's text layout, so it shows as a blank. CR, LF and
// CR LF are line breaks.

#include <cstddef>
#include <string_view>

enum class TShownAs { Visible, Blank, Break };

struct TShownChar {
  char32_t CodePoint; // U+FFFD for a byte that starts no valid sequence
  std::size_t Length; // in bytes; CR LF is one break of two
  TShownAs As;

  // What the character shows as, as one symbol: itself when visible, else a blank. Hiding compares
  // texts by these, so that a peer cannot rebuild a password from characters that only show as blanks.
  char32_t Symbol() const { return As == TShownAs::Visible ? CodePoint : U' '; }
};

TShownAs ShownAs(char32_t ACodePoint);

// The character at APos (APos < AText.size()).
TShownChar ShownCharAt(std::string_view AText, std::size_t APos);
