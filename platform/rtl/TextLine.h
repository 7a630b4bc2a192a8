#pragma once
// Untrusted text (a peer's status reason, the start of a body) as one line of an error text.

#include <cstddef>
#include <string>
#include <string_view>

// At most AUnits characters (UTF-16 code units, as the run-time library counts them; a character is never
// cut) of AText, trimmed, on one line that cannot be laid out other than it reads: every control
// character (C0, DEL, C1), line and paragraph separator and bidirectional formatting character becomes a
// space, and ill-formed UTF-8 becomes U+FFFD.
std::string TextLine(std::string_view AText, std::size_t AUnits);
