/*
 * Runs lambdas through RunWithMemoryLimit and checks the outcome. A returned string gives exit
 * code 0, a thrown message gives 1, and running out of memory gives 2. A child killed at its
 * deadline has Ended false. Describe() is printed when an expectation fails.
 */
#include "tests/support/MemoryBoundedChild.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(MemoryBoundedChild, ReportsWhatTheChildReturnedOrRaised)
{
  const TChildOutcome lReturned = RunWithMemoryLimit([] { return std::string("done"); });
  EXPECT_TRUE(lReturned.Ended && lReturned.ExitCode == 0 && lReturned.Message == "done") << lReturned.Describe();
  const TChildOutcome lRaised = RunWithMemoryLimit([]() -> std::string { throw std::runtime_error("refused"); });
  EXPECT_TRUE(lRaised.Ended && lRaised.ExitCode == 1 && lRaised.Message == "refused") << lRaised.Describe();
}

TEST(MemoryBoundedChild, AGrowingChildRunsOutOfMemoryAtTheLimit)
{
  if (!CanLimitAddressSpace())
    GTEST_SKIP() << "the sanitizers reserve the address space the limit would bound";
  const TChildOutcome lOutcome = RunWithMemoryLimit([] {
    std::vector<std::vector<char>> lBlocks;
    // The loop allocates 64 blocks of 64 MiB each, 4 GiB in all, and fills each block with 'x'.
    for (int i = 0; i < 64; ++i)
      lBlocks.emplace_back(64u * 1024 * 1024, 'x');
    return std::string("grew to 4 GiB");
  });
  EXPECT_TRUE(lOutcome.Ended && lOutcome.ExitCode == 2) << lOutcome.Describe();
}

TEST(MemoryBoundedChild, AChildThatDoesNotEndIsKilledAtTheDeadline)
{
  const TChildOutcome lOutcome = RunWithMemoryLimit(
      [] {
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return std::string();
      },
      cHostileMemoryLimit, std::chrono::milliseconds(200));
  EXPECT_FALSE(lOutcome.Ended);
}

} // namespace
