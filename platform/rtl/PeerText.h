#pragma once
// Text that a peer wrote (a server's exception message, an "AError", an error object's code and
// message, a status reason, the start of a body), made fit for an error message or the result box.
// Every path that shows a peer's text goes through here: no answer can freeze the window with its
// length, and no character can make a line read other than it is.

#include <cstddef>
#include <string>
#include <string_view>

// What an error message or a line of the result box takes of one peer text.
constexpr std::size_t cPeerTextLength = 2000;

enum class TPeerTextLines {
  Keep, // line breaks (CR LF, CR, LF) become "\n": an error text may span several lines
  Join  // line breaks become blanks: a status reason, a one-line detail
};

// At most AUnits characters of AText (UTF-16 code units, as the run-time library counts them; a
// character is never cut), without blanks or line breaks at either end; when the text was cut,
// " … (N more characters)" follows, N counting what was left out. Every control character (C0, DEL,
// C1) but the line breaks, the line and paragraph separators and the bidirectional formatting
// characters become blanks; ill-formed UTF-8 becomes U+FFFD. Reads no more of AText than it shows,
// apart from counting the rest.
std::string PeerText(std::string_view AText, std::size_t AUnits = cPeerTextLength,
                     TPeerTextLines ALines = TPeerTextLines::Keep);
