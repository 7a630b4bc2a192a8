#pragma once
// Stand-in for the Windows process error mode. Linux shows no system dialog for a drive without a
// medium, so the mode has no effect here; it is kept so that code which switches it and restores it
// reads and behaves as on Windows.

#include <cstdint>

inline constexpr std::uint32_t SEM_FAILCRITICALERRORS = 0x0001;

// Sets the process-wide mode and returns the previous one.
std::uint32_t SetErrorMode(std::uint32_t AMode);
std::uint32_t GetErrorMode();
