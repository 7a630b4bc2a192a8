#pragma once
// Reading and writing UTF-8 characters, and measuring UTF-8 text in UTF-16 code units, the unit in which the system
// counts characters (lengths, cuts, key positions). A byte that starts no valid sequence counts as one character (it
// stands for U+FFFD).

#include <cstddef>
#include <string>
#include <string_view>

struct TUtf8Char {
  char32_t CodePoint; // U+FFFD for a byte that starts no valid sequence
  std::size_t Length; // in bytes
};

// The length in bytes of the character at APos (APos < AText.size()).
std::size_t Utf8CharLength(std::string_view AText, std::size_t APos);

// The character at APos (APos < AText.size()).
TUtf8Char Utf8CharAt(std::string_view AText, std::size_t APos);

// The character that ends where APos begins (0 < APos <= AText.size()).
TUtf8Char Utf8CharBefore(std::string_view AText, std::size_t APos);

// The halves of a UTF-16 surrogate pair, as code units or escaped values (any other value is neither).
constexpr bool IsHighSurrogate(char32_t AUnit)
{
  return AUnit >= 0xD800 && AUnit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t AUnit)
{
  return AUnit >= 0xDC00 && AUnit <= 0xDFFF;
}

// Writes AChar (no surrogate, at most U+10FFFF) as UTF-8 at AOut, which has room for four bytes, and
// answers the position after it.
inline char* AppendUtf8(char* AOut, char32_t AChar)
{
  if (AChar < 0x80) {
    *AOut++ = static_cast<char>(AChar);
  } else if (AChar < 0x800) {
    *AOut++ = static_cast<char>(0xC0 | (AChar >> 6));
    *AOut++ = static_cast<char>(0x80 | (AChar & 0x3F));
  } else if (AChar < 0x10000) {
    *AOut++ = static_cast<char>(0xE0 | (AChar >> 12));
    *AOut++ = static_cast<char>(0x80 | ((AChar >> 6) & 0x3F));
    *AOut++ = static_cast<char>(0x80 | (AChar & 0x3F));
  } else {
    *AOut++ = static_cast<char>(0xF0 | (AChar >> 18));
    *AOut++ = static_cast<char>(0x80 | ((AChar >> 12) & 0x3F));
    *AOut++ = static_cast<char>(0x80 | ((AChar >> 6) & 0x3F));
    *AOut++ = static_cast<char>(0x80 | (AChar & 0x3F));
  }
  return AOut;
}

// The UTF-8 bytes of a code point (no surrogate, at most U+10FFFF).
std::string Utf8Encoded(char32_t ACodePoint);

// 2 for a character beyond the Basic Multilingual Plane, else 1.
std::size_t Utf16Units(char32_t ACodePoint);

std::size_t Utf16Length(std::string_view AText);

// The longest prefix of AText that takes at most AUnits UTF-16 code units; it never cuts a character.
std::string_view Utf16Prefix(std::string_view AText, std::size_t AUnits);
