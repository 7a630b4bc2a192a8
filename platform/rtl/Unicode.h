#pragma once
// Conversions between the UTF-8 texts of this system and the UTF-16 texts of the original platform
// (wire formats that count UTF-16 code units).

#include <string>
#include <string_view>

// Invalid UTF-8 sequences (stray or missing continuation bytes, overlong forms, surrogates, values
// beyond U+10FFFF) become U+FFFD, one per maximal invalid subpart.
std::u16string Utf8ToUtf16(std::string_view AText);

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view AText);
