#pragma once
// Message body compression: zlib streams (RFC 1950) through zlib.

#include "platform/rtl/Types.h"

#include <cstddef>
#include <cstdint>

TBytes ZCompress(const std::uint8_t* AData, std::size_t ASize);

// Inflates a zlib stream that must give exactly AExpectedSize bytes and end with the input. Raises
// EROInvalidMessage when the stream is damaged, gives fewer or more bytes, or is followed by others.
// Memory is bounded by what ASize bytes can inflate to (1032 times their size), never by what
// AExpectedSize merely claims.
TBytes ZDecompress(const std::uint8_t* AData, std::size_t ASize, std::uint32_t AExpectedSize);
