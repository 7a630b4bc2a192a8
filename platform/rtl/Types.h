#pragma once
// Basic value types of the run-time library.

#include <array>
#include <cstdint>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

// Result of a three-way comparison: -1, 0 or 1.
using TValueRelationship = int;

// A globally unique identifier, laid out as the run-time library's record (interface identities).
struct TGUID {
  std::uint32_t D1 = 0;
  std::uint16_t D2 = 0;
  std::uint16_t D3 = 0;
  std::array<std::uint8_t, 8> D4{};

  friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
};
