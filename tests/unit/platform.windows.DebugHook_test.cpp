/*
 * Checks HasTracer on /proc status-style text. Only a line whose key is exactly "TracerPid:" with
 * a non-zero number counts as traced; a missing line, an empty value or a longer key ending in
 * TracerPid count as untraced.
 */
#include "platform/windows/DebugHook.h"

#include <gtest/gtest.h>

namespace {

TEST(HasTracer, ReadsTheTracerPidLine)
{
  const std::pair<const char*, bool> lCases[] = {
      {"Name:\tx\nState:\tR (running)\nTracerPid:\t0\nUid:\t0\n", false},
      {"Name:\tx\nTracerPid:\t4242\nUid:\t0\n", true},
      {"TracerPid:\t17", true}, // last line without a newline
      {"Name:\tx\nUid:\t0\n", false},
      {"", false},
      {"TracerPid:\t\n", false},
      {"NotTracerPid:\t5\nTracerPid:\t0\n", false},
  };
  for (const auto& [lStatus, lTraced] : lCases)
    EXPECT_EQ(HasTracer(lStatus), lTraced) << lStatus;
}

} // namespace
