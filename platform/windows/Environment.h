#pragma once
// %NAME% references in a text, replaced by the values of the process environment. Reached only through
// TSystemFunc::System32Dir, which no call of this program makes; tests reach both.

#include <cstdint>
#include <string>

// Replaces each %NAME% in ASource by the value of the environment variable NAME, matched without regard
// to case (an exact match wins). A name that is not set, an empty name and a lone "%" stay as they
// stand. ADestination receives the expansion when it fits into ASize characters with its terminating
// zero. Returns the characters (bytes of UTF-8) that the expansion needs with that zero: more than ASize
// when it did not fit, and ADestination is then left as it was.
std::uint32_t ExpandEnvironmentStrings(const std::string& ASource, std::string& ADestination, std::uint32_t ASize);
