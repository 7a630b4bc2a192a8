#include "tests/support/MidnightGuard.h"

#include <gtest/gtest.h>

// The sanitizers' options live in the test programs: gtest_discover_tests hands CTest only the first entry of a
// list-valued ENVIRONMENT, so they cannot travel there. The environment, where set, still overrides them.
extern "C" const char* __asan_default_options()
{
  return "detect_leaks=1";
}

extern "C" const char* __ubsan_default_options()
{
  return "halt_on_error=1:print_stacktrace=1";
}

extern "C" const char* __lsan_default_options()
{
  return "suppressions=" VELMORA_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}

int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new TMidnightGuard); // gtest owns it
  return RUN_ALL_TESTS();
}
