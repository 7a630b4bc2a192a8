/*
 * Tests the random numbers drawn through the global RandSeed. Sequence sets that seed and draws
 * 200 values, so each call starts again from its seed. The tests check repeatability, range and
 * coverage, then seeding from a clock instant and Randomize.
 */
#include "platform/rtl/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

std::vector<std::int32_t> Sequence(std::uint32_t ASeed, std::int32_t ARange)
{
  // Setting the shared seed before drawing is what makes two sequences with one seed equal.
  RandSeed = ASeed;
  std::vector<std::int32_t> lValues;
  for (int lIndex = 0; lIndex < 200; ++lIndex)
    lValues.push_back(Random(ARange));
  return lValues;
}

TEST(Random, SameSeedGivesSameNumbersWithinTheRange)
{
  for (const std::int32_t lRange : {1, 7, 1000, INT_MAX}) {
    const std::vector<std::int32_t> lValues = Sequence(12345, lRange);
    EXPECT_EQ(lValues, Sequence(12345, lRange)) << lRange;
    for (const std::int32_t lValue : lValues) {
      ASSERT_GE(lValue, 0) << lRange;
      ASSERT_LT(lValue, lRange) << lRange;
    }
  }
  const std::vector<std::int32_t> lSeven = Sequence(99, 7);
  EXPECT_EQ(std::set<std::int32_t>(lSeven.begin(), lSeven.end()).size(), 7u) << "every value of a small range occurs";
  EXPECT_NE(Sequence(1, 1000), Sequence(2, 1000));
  // A range of zero or below gives 0 every time, not a failure.
  EXPECT_EQ(Sequence(5, 0), std::vector<std::int32_t>(200, 0));
  EXPECT_EQ(Sequence(5, -3), std::vector<std::int32_t>(200, 0));
}

TEST(Random, SeedFollowsTheClock)
{
  // A fixed instant keeps the result off the real clock. A change of even one nanosecond must
  // change the seed.
  const auto lInstant = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
  EXPECT_NE(RandSeedAt(lInstant), RandSeedAt(lInstant + std::chrono::nanoseconds(1)));
  EXPECT_NE(RandSeedAt(lInstant), RandSeedAt(lInstant + std::chrono::seconds(1)));
  RandSeed = RandSeedAt(lInstant);
  // Randomize reseeds from the current clock, so RandSeed no longer holds the fixed instant's
  // seed.
  Randomize();
  EXPECT_NE(RandSeed, RandSeedAt(lInstant));
}

} // namespace
