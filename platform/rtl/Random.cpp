/*
 * Keeps the process-wide seed, which is set from the clock and advanced as a linear congruential
 * generator.
 */
#include "platform/rtl/Random.h"

std::uint32_t RandSeed = 0;

std::uint32_t RandSeedAt(std::chrono::system_clock::time_point AInstant)
{
  const auto lNanoseconds = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(AInstant.time_since_epoch()).count());
  // XOR of the high 32 bits into the low ones keeps the slower-changing part of the clock in the
  // seed.
  return static_cast<std::uint32_t>(lNanoseconds ^ (lNanoseconds >> 32));
}

void Randomize()
{
  RandSeed = RandSeedAt(std::chrono::system_clock::now());
}

std::int32_t Random(std::int32_t ARange)
{
  RandSeed = RandSeed * 134775813u + 1u;
  if (ARange <= 0)
    return 0;
  // Multiplying by the range and keeping the top 32 bits maps the seed into 0 to ARange - 1: seed
  // 2^31 and range 10 give 5.
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(RandSeed) * static_cast<std::uint32_t>(ARange)) >> 32);
}
