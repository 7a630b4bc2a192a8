#pragma once
// The process error mode that TSystemFunc::VolumeID switches to SEM_FAILCRITICALERRORS for the length of
// its query and restores afterwards. No query of this system ever asks the user anything, so the mode
// is only kept and handed back: a caller finds the mode it set. Reached only through VolumeID, which no
// call of this program makes; tests reach both.

#include <cstdint>

inline constexpr std::uint32_t SEM_FAILCRITICALERRORS = 0x0001;

// Sets the process-wide mode and returns the previous one.
std::uint32_t SetErrorMode(std::uint32_t AMode);
std::uint32_t GetErrorMode();
