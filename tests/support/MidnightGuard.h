#pragma once
// Keeps every test within one calendar day. Tests of the routines that work on today's date (keys, key
// dates, a run's request dates) read "today" more than once, on the test's side and on the code's; a
// day that changes between two readings fails them without any fault. So a test that would start
// shortly before midnight, UTC or local, waits for the new day first: a short wait, at most once a day.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

class TMidnightGuard : public testing::EmptyTestEventListener {
public:
  // Far longer than any test of this project runs, even under the sanitizers on a loaded machine.
  static constexpr std::chrono::seconds cMargin{60};

  // The next midnight after AInstant, UTC or local (the earlier of the two), when it is at most cMargin
  // away; nothing otherwise.
  static std::optional<std::chrono::system_clock::time_point>
  MidnightAhead(std::chrono::system_clock::time_point AInstant);

  void OnTestStart(const testing::TestInfo& ATest) override;
};
