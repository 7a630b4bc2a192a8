// A program that tells its own build kind as the build-kind queries answer it, once as it starts and once
// with the release override set: "IsDebugBuild IsBetaBuild IsRelease", each 0 or 1, a line each.
#include "RTL/RTL.Func.System.h"

#include <cstdio>

namespace {

void PrintBuildKind()
{
  std::printf("%d %d %d\n", TSystemFunc::IsDebugBuild(), TSystemFunc::IsBetaBuild(), TSystemFunc::IsRelease());
}

} // namespace

int main()
{
  InitializeSystemFunc();
  PrintBuildKind();
  ForceRelease = true;
  PrintBuildKind();
  return 0;
}
