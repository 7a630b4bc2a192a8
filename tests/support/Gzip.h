#pragma once
// Bodies under gzip for the tests of the stacks' content decoding.

#include <cstddef>
#include <string>
#include <string_view>

// AText as one gzip member.
std::string Gzipped(std::string_view AText);

// ASize zero bytes as one gzip member: about a thousandth of their size on the wire.
std::string GzippedZeros(std::size_t ASize);
