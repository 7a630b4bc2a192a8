#pragma once
// Bodies compressed with zlib, for the answers that tests script.

#include <cstddef>
#include <string>

// AText compressed with zlib's AWindowBits: 16 + 15 for one gzip member, 15 for a zlib stream, -15 for
// raw deflate.
std::string Compressed(const std::string& AText, int AWindowBits);

// AText in one gzip member.
std::string Gzipped(const std::string& AText);

// ASize zero bytes in one gzip member, about a thousandth of their size, made without holding them.
std::string GzipOfZeros(std::size_t ASize);
