#pragma once
// Basic value types of the run-time library.

#include <cstdint>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

// Result of a three-way comparison: -1, 0 or 1.
using TValueRelationship = int;
