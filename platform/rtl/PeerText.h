#pragma once
// The one gate for text that a peer wrote (a server's exception message, an "AError", an error
// object's code and message, a status reason, a content type or coding, the start of a body) on its
// way into an error message or the result box. In this order it hides the proxy credentials that the
// call sent, cuts the text short, and blanks what would not read as it stands: no answer can freeze the
// window with its length, give away the password, or put a line into the box that passes for one of the
// program's own. The program's own words, URLs, hosts, ports and statuses never pass through it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What an error message or the result box shows of one peer text, in UTF-16 code units (as the
// run-time library counts them): a text of several lines, and a text on one line.
constexpr std::size_t cPeerTextLength = 2000;
constexpr std::size_t cPeerLineLength = 200;

// Put before each further line of a peer's text: it reads as part of the outcome above it.
constexpr std::string_view cPeerTextIndent = "    ";

class TPeerTextGate {
public:
  // For a call that sent no proxy credentials: nothing to hide.
  TPeerTextGate() = default;
  // For a call that sent these proxy credentials (Basic, or any scheme that shows the proxy the password).
  TPeerTextGate(const std::string& AUser, const std::string& APassword);

  // A text that may span several lines: line breaks (CR LF, CR, LF) stay breaks, each further line
  // indented by cPeerTextIndent; blank lines, and blanks at the ends of lines, are dropped.
  std::string Text(std::string_view APeerText) const;
  // A text on one line: line breaks become blanks.
  std::string Line(std::string_view APeerText) const;
  // The same for a text of which only the start is at hand (a reader kept no more of a long one):
  // AStart, then AUnitsAfter UTF-16 code units. Nothing is shown that a password or token running past
  // the start could be part of.
  std::string Text(std::string_view AStart, std::size_t AUnitsAfter) const;
  std::string Line(std::string_view AStart, std::size_t AUnitsAfter) const;

private:
  // AUnitsAfter: none when APeerText is the whole text.
  std::string Shown(std::string_view APeerText, std::size_t AUnits, bool AKeepLines,
                    std::optional<std::size_t> AUnitsAfter) const;

  std::string FToken; // the base64 of "user:password"; empty when nothing was sent
  std::string FPassword;
};

// What a text looks like after the gate:
// - the Basic token and the password are "***" (ProxyCredentials.h says where the password counts), also
//   where the peer wrote a control, format or break character in place of one of the password's blanks;
// - at most the length's units of the text are shown, a character or a "***" never cut; when the text was
//   cut, " … (N more characters)" follows, N counting the characters of the peer's text left out;
// - only letters, marks, numbers, punctuation, symbols and space separators show as they stand; every
//   other character is a blank (ShownCharacter.h): controls, format characters such as the bidirectional
//   marks and the byte-order mark, private use, unassigned code points and noncharacters (which a text
//   layout may take for frame markers), line and paragraph separators; ill-formed UTF-8 is U+FFFD; blanks
//   and breaks at either end are dropped;
// - a text that is not empty but shows nothing reads "(N characters without readable text)".
// Its work is linear in the text's length, whatever the password.
