/*
 * Tests ExpandEnvironmentStrings, which replaces %NAME% references with environment values and
 * returns the result's length plus one for the terminator. TScopedEnvironment sets and unsets
 * variables only for the span of each test. The cases fix case-insensitive lookup with the exact
 * case preferred, unknown or unpaired references left literally, and the size contract: a buffer
 * too small for the result leaves the output string as it was.
 */
#include "platform/windows/Environment.h"

#include "tests/support/Environment.h"

#include <gtest/gtest.h>

namespace {

struct TExpandCase {
  const char* Source;
  const char* Expected;
};

TEST(ExpandEnvironmentStrings, ReplacesKnownNamesWithoutRegardToCase)
{
  TScopedEnvironment lEnvironment;
  lEnvironment.Set("VelmoraRoot", "/opt/win");
  lEnvironment.Set("VELMORA_EMPTY", "");
  lEnvironment.Unset("VELMORA_UNSET");
  const TExpandCase lCases[] = {
      {"%VelmoraRoot%\\system32", "/opt/win\\system32"},
      {"%velmoraroot%", "/opt/win"},
      {"%VELMORAROOT%%VelmoraRoot%", "/opt/win/opt/win"},
      {"%VELMORA_UNSET%\\x", "%VELMORA_UNSET%\\x"}, // unknown names stay as they stand
      {"%VELMORA_EMPTY%|", "|"},
      {"100% of %VelmoraRoot%", "100% of /opt/win"}, // the unknown " of " leaves its marks
      {"%%", "%%"},
      {"%", "%"},
      {"50%", "50%"},
      {"%VelmoraRoot", "%VelmoraRoot"},
      {"", ""},
      {"plain", "plain"},
  };
  for (const TExpandCase& lCase : lCases) {
    std::string lResult;
    const std::uint32_t lCount = ExpandEnvironmentStrings(lCase.Source, lResult, 1024);
    EXPECT_EQ(lResult, lCase.Expected) << lCase.Source;
    // The count includes the terminating zero, so "plain" returns 6 and the empty source returns
    // 1.
    EXPECT_EQ(lCount, std::string(lCase.Expected).size() + 1) << lCase.Source;
  }
}

TEST(ExpandEnvironmentStrings, ExactCaseWinsOverOtherCases)
{
  TScopedEnvironment lEnvironment;
  lEnvironment.Set("VELMORA_TWIN", "upper");
  lEnvironment.Set("Velmora_Twin", "mixed");
  std::string lResult;
  ExpandEnvironmentStrings("%Velmora_Twin%", lResult, 100);
  EXPECT_EQ(lResult, "mixed");
  ExpandEnvironmentStrings("%VELMORA_TWIN%", lResult, 100);
  EXPECT_EQ(lResult, "upper");
}

TEST(ExpandEnvironmentStrings, TooSmallBufferGetsTheNeededSizeAndNoText)
{
  TScopedEnvironment lEnvironment;
  lEnvironment.Set("VELMORA_LONG", std::string(40, 'x'));
  std::string lResult = "untouched";
  // Forty characters need 41 places with the terminator, so a size of 40 is one short: the call
  // returns 41 and writes nothing.
  EXPECT_EQ(ExpandEnvironmentStrings("%VELMORA_LONG%", lResult, 40), 41u);
  EXPECT_EQ(lResult, "untouched");
  // With exactly 41 the text fits and is written.
  EXPECT_EQ(ExpandEnvironmentStrings("%VELMORA_LONG%", lResult, 41), 41u);
  EXPECT_EQ(lResult, std::string(40, 'x'));
}

} // namespace
