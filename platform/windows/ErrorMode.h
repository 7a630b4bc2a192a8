#pragma once
// The process error mode: whether a query of a drive without a medium may ask the user. No query here
// ever shows a dialog, so the mode changes nothing; the volume query still switches it and restores it,
// so that the mode a caller set is the mode it finds afterwards.

#include <cstdint>

inline constexpr std::uint32_t SEM_FAILCRITICALERRORS = 0x0001;

// Sets the process-wide mode and returns the previous one.
std::uint32_t SetErrorMode(std::uint32_t AMode);
std::uint32_t GetErrorMode();
