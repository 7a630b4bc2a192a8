#include "platform/rtl/CallWithin.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

std::chrono::steady_clock::time_point In(std::chrono::milliseconds ATime)
{
  return std::chrono::steady_clock::now() + ATime;
}

TEST(CallWithin, ReturnsTheResultOfWorkThatEndsInTime)
{
  EXPECT_EQ(CallWithin<std::string>([] { return std::string("proxy"); }, In(60s)), "proxy");
}

TEST(CallWithin, RaisesWhatTheWorkRaised)
{
  EXPECT_THROW(CallWithin<int>([]() -> int { throw std::invalid_argument("no settings"); }, In(60s)),
               std::invalid_argument);
}

TEST(CallWithin, AbandonsWorkThatOutlastsTheDeadline)
{
  auto lRelease = std::make_shared<std::promise<void>>();
  auto lEnded = std::make_shared<std::promise<void>>();
  const auto lStart = std::chrono::steady_clock::now();
  const std::optional<int> lResult = CallWithin<int>(
      [lRelease = lRelease->get_future().share(), lEnded] {
        lRelease.wait();
        lEnded->set_value();
        return 1;
      },
      In(200ms));
  EXPECT_FALSE(lResult.has_value());
  EXPECT_GE(std::chrono::steady_clock::now() - lStart, 200ms);
  // The work goes on after the caller has left, and ends without it.
  lRelease->set_value();
  EXPECT_EQ(lEnded->get_future().wait_for(60s), std::future_status::ready);
}

} // namespace
