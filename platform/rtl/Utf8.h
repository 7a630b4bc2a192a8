#pragma once
// Measuring UTF-8 text in UTF-16 code units, the unit in which the system counts characters (lengths,
// cuts, key positions).
// A byte that starts no valid sequence counts as one character (it stands for U+FFFD).

#include <cstddef>
#include <string_view>

// The length in bytes of the character at APos (APos < AText.size()).
std::size_t Utf8CharLength(std::string_view AText, std::size_t APos);

std::size_t Utf16Length(std::string_view AText);

// The longest prefix of AText that takes at most AUnits UTF-16 code units; it never cuts a character.
std::string_view Utf16Prefix(std::string_view AText, std::size_t AUnits);
