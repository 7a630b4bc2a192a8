#pragma once
// Byte fixtures written as hexadecimal text ("54 52 42 31"), as documents show them.

#include "platform/rtl/Types.h"

#include <string>
#include <string_view>

// Pairs of hexadecimal digits; blanks and line breaks between them are ignored.
TBytes HexBytes(std::string_view AHex);
// Upper-case pairs separated by blanks, for failure output.
std::string BytesHex(const TBytes& ABytes);
