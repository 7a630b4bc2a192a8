#pragma once
// The run-time library's pseudo-random generator: a linear congruential generator on a process-wide
// 32-bit seed. Not for anything secret (keys and nonces come from OpenSSL).

#include <chrono>
#include <cstdint>

// The generator's state. Written and read on the user-interface thread only.
extern std::uint32_t RandSeed;

// Seeds the generator from the clock.
void Randomize();
// The seed that Randomize takes at AInstant.
std::uint32_t RandSeedAt(std::chrono::system_clock::time_point AInstant);

// A number from 0 to ARange - 1 (0 for a range of 0 or less); advances the seed. No call of this program
// draws a number (the connection layer's start-up only seeds the generator): kept as the generator's
// interface beside Randomize, reached only by tests.
std::int32_t Random(std::int32_t ARange);
