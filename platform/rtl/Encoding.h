#pragma once
// Conversions between the system's text (UTF-8 in std::string), the UTF-16 code units in which the
// system counts the characters of a text (lengths, cuts, key positions), and the single-byte
// Windows-1252 code page of key texts.

#include "platform/rtl/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

// Each maximal ill-formed UTF-8 subsequence becomes one U+FFFD (the practice Unicode recommends).
std::u16string Utf8ToUtf16(std::string_view AText);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view AText);

// The same conversions on UTF-16LE bytes as they travel, at any alignment. Utf8ToUtf16LE writes to
// AOut, which has room for 2 * AText.size() bytes, and answers the count of code units written.
std::size_t Utf8ToUtf16LE(std::string_view AText, std::uint8_t* AOut);
std::string Utf16LEToUtf8(const std::uint8_t* AUnits, std::size_t ACount);

// The Windows-1252 byte of a character: ASCII, Latin-1 from U+00A0, the 27 characters the code page
// places at 0x80 to 0x9F, and the five control characters U+0081, U+008D, U+008F, U+0090, U+009D, which
// take the code page's unassigned bytes of the same value. Any other character, a lone surrogate
// included, becomes '?', the code page's default character: the server derives its keys the same way.
std::uint8_t Win1252ByteOf(char32_t AChar);

// One byte per character of the text (per code point, so a character beyond U+FFFF gives one '?').
TBytes Utf8ToWin1252(std::string_view AText);
