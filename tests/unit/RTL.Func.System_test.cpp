/*
 * Tests the TSystemFunc queries. They derive build flags from a debugger and two resource flags,
 * and read version resources from fixture files and from the running program. Other queries
 * compare version texts, recognise local server names and build system paths. The global
 * ForceRelease override turns every query about the running program into a plain release answer,
 * while queries on a named file still read that file. The fixture class resets the override around
 * each test that sets it. Child processes cover what a test cannot observe in itself: fixture
 * programs run through popen, and a forked child runs under ptrace.
 */
#include "RTL/RTL.Func.System.h"

#include "platform/rtl/DateUtils.h"
#include "platform/windows/ErrorMode.h"
#include "tests/support/Environment.h"
#include "tests/support/TempDir.h"
#include "tests/support/TimeZone.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Builds a path under the compile-time fixture directory without checking that the file exists; a
// missing fixture shows up as a failed expectation further on.
std::string Fixture(const std::string& AName)
{
  return std::string(VELMORA_VERSION_FIXTURES) + "/" + AName;
}

// Every test leaves the override as the program starts with it.
class SystemFuncTest : public testing::Test {
protected:
  // Resetting before and after keeps an override set by one test from reaching the next.
  void SetUp() override { InitializeSystemFunc(); }
  void TearDown() override { InitializeSystemFunc(); }
};

// The first three fields are the inputs to BuildFlagsOf; Release and Debug are the expected
// answers of IsRelease and IsDebug.
struct TFlagsCase {
  bool Debugger;
  bool DebugFlag;
  bool PrereleaseFlag;
  bool Release;
  bool Debug; // the connection layer takes the debug endpoints
};

TEST(BuildFlagsOf, EveryCombination)
{
  // The table walks all eight input combinations. IsRelease holds only when all three inputs are
  // false. IsDebug holds when the debugger or the debug flag is set, so the pre-release flag
  // alone, as in the fourth row, is neither release nor debug.
  const TFlagsCase lCases[] = {
      {false, false, false, true, false}, {true, false, false, false, true}, {false, true, false, false, true},
      {false, false, true, false, false}, {true, true, false, false, true},  {true, false, true, false, true},
      {false, true, true, false, true},   {true, true, true, false, true},
  };
  for (const TFlagsCase& lCase : lCases) {
    SCOPED_TRACE(testing::Message() << lCase.Debugger << lCase.DebugFlag << lCase.PrereleaseFlag);
    // The leading false is the force argument; unforced, the result keeps the three inputs in
    // their order.
    const TBuildFlags lFlags = TSystemFunc::BuildFlagsOf(false, lCase.Debugger, lCase.DebugFlag, lCase.PrereleaseFlag);
    EXPECT_EQ(lFlags, (TBuildFlags{lCase.Debugger, lCase.DebugFlag, lCase.PrereleaseFlag}));
    EXPECT_EQ(lFlags.IsRelease(), lCase.Release);
    EXPECT_EQ(lFlags.IsDebug(), lCase.Debug);
    // Forced, every combination is a plain release.
    const TBuildFlags lForced = TSystemFunc::BuildFlagsOf(true, lCase.Debugger, lCase.DebugFlag, lCase.PrereleaseFlag);
    // A default-constructed TBuildFlags is the all-false value, so forcing discards every input.
    EXPECT_EQ(lForced, TBuildFlags{});
    EXPECT_TRUE(lForced.IsRelease());
  }
}

struct TFileCase {
  const char* Name;
  bool Beta;
  const char* Version;
  const char* BetaFix; // for pre-release files: the first three numbers and a point

  // The case's name in place of its bytes in test listings.
  friend void PrintTo(const TFileCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }
};

class VersionFileTest : public testing::TestWithParam<TFileCase> {};

TEST_P(VersionFileTest, AnswersFromTheFile)
{
  const TFileCase& lCase = GetParam();
  const TTempDir lDir;
  // The text case writes a shell script, so the reader meets a real file with no version resource;
  // every other case reads a prepared fixture.
  const std::string lFile =
      std::string(lCase.Name) == "text" ? lDir.WriteFile("text", "#!/bin/sh\n") : Fixture(lCase.Name);
  EXPECT_EQ(TSystemFunc::IsBetaBuild(lFile), lCase.Beta);
  EXPECT_EQ(TSystemFunc::VersionInfo(lFile).ToString(), lCase.Version);
  const std::string lBetaFix = TSystemFunc::VersionInfoBetaFix(lFile);
  // For a beta file only the prefix is compared, because the fourth number comes from the file's
  // access time. For any other file, the text equals the plain version, for example 2.3.4.5.
  if (lCase.Beta)
    EXPECT_TRUE(lBetaFix.starts_with(lCase.BetaFix)) << lBetaFix;
  else
    EXPECT_EQ(lBetaFix, lCase.BetaFix);
}

// The unversioned, truncated, bad-signature and text files all give the empty version and count as
// non-beta. The name generator uses Name, so each Name must be a valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(Cases, VersionFileTest,
                         testing::Values(TFileCase{"fileversion_none", false, "2.3.4.5", "2.3.4.5"},
                                         TFileCase{"fileversion_debug", false, "2.3.4.6", "2.3.4.6"},
                                         TFileCase{"fileversion_prerelease", true, "65535.0.1.65534", "65535.0.1."},
                                         TFileCase{"fileversion_both", true, "7.8.0.0", "7.8.0."},
                                         TFileCase{"fileversion_unversioned", false, "", ""},
                                         TFileCase{"fileversion_truncated", false, "", ""},
                                         TFileCase{"fileversion_badsignature", false, "", ""},
                                         TFileCase{"text", false, "", ""}),
                         [](const testing::TestParamInfo<TFileCase>& AInfo) { return AInfo.param.Name; });

TEST(VersionInfoBetaFix, FourthNumberIsTheLocalDayOfLastAccess)
{
  TScopedTimeZone lZone("Europe/Berlin");
  ASSERT_EQ(TScopedTimeZone::OffsetAt(1656372600), 2 * 3600) << "zone data for Europe/Berlin missing";
  const TTempDir lDir;
  const std::string lFile = lDir.File("beta");
  std::filesystem::copy_file(Fixture("fileversion_prerelease"), lFile);
  // 2022-06-27 23:30 UTC is 28 June 01:30 in Berlin: day 44740, where UTC would give 44739.
  const timespec lTimes[2] = {{1656372600, 0}, {0, UTIME_OMIT}};
  // UTIME_OMIT in the second slot sets only the access time and leaves the modification time as it
  // was.
  ASSERT_EQ(::utimensat(AT_FDCWD, lFile.c_str(), lTimes, 0), 0);
  // Reading the version first must not move the access time.
  EXPECT_TRUE(TSystemFunc::IsBetaBuild(lFile));
  EXPECT_EQ(TSystemFunc::VersionInfo(lFile).ToString(), "65535.0.1.65534");
  EXPECT_EQ(TSystemFunc::VersionInfoBetaFix(lFile), "65535.0.1.44740");
}

TEST_F(SystemFuncTest, RunningProgramAnswersFromItsOwnResource)
{
  // The running program must answer from its own embedded resource, which carries the version the
  // build was given.
  EXPECT_TRUE(TSystemFunc::VersionInfo() == TFileVersionRec(VELMORA_PROJECT_FILE_VERSION))
      << TSystemFunc::VersionInfo().ToString();
  EXPECT_EQ(TSystemFunc::IsDebugBuild(), VELMORA_DEBUG_FLAG == 1);
  EXPECT_EQ(TSystemFunc::IsBetaBuild(), VELMORA_PRERELEASE_FLAG == 1);
  EXPECT_FALSE(TSystemFunc::IsDebugging());
  // Release here means neither resource flag is set; the debugger input is left out because the
  // suite runs untraced.
  const bool lRelease = VELMORA_DEBUG_FLAG == 0 && VELMORA_PRERELEASE_FLAG == 0;
  EXPECT_EQ(TSystemFunc::IsRelease(), lRelease);
  EXPECT_EQ(TSystemFunc::IsNotRelease(), !lRelease);
  EXPECT_EQ(TSystemFunc::BuildFlags(), (TBuildFlags{false, VELMORA_DEBUG_FLAG == 1, VELMORA_PRERELEASE_FLAG == 1}));
}

// What a fixture program built with chosen flags answers about itself (tests/fileversion/BuildKind.cpp): the
// queries of the running program read its own version resource, each flag under its own mask.
std::string BuildKindOf(const std::string& AFixture)
{
  // Stays empty if popen fails, so the comparison then fails with an empty output.
  std::string lOutput;
  if (FILE* lPipe = ::popen(Fixture(AFixture).c_str(), "r")) {
    char lBuffer[256];
    while (std::fgets(lBuffer, sizeof lBuffer, lPipe))
      lOutput += lBuffer;
    // A non-zero close status is appended to the output, so a crashing fixture fails the
    // comparison visibly.
    if (::pclose(lPipe) != 0)
      lOutput += "(failed)";
  }
  return lOutput;
}

TEST(BuildKind, TheRunningProgramAnswersFromItsOwnFlags)
{
  // "IsDebugBuild IsBetaBuild IsRelease", then the same with the release override set.
  const std::pair<const char*, const char*> lCases[] = {
      {"buildkind_release", "0 0 1\n0 0 1\n"},
      {"buildkind_debug", "1 0 0\n0 0 1\n"},
      {"buildkind_prerelease", "0 1 0\n0 0 1\n"},
      {"buildkind_both", "1 1 0\n0 0 1\n"},
  };
  // Each fixture prints its answers twice, the second time with the override set, so the second
  // line is 0 0 1 in every row.
  for (const auto& [lFixture, lExpected] : lCases)
    EXPECT_EQ(BuildKindOf(lFixture), lExpected) << lFixture;
}

TEST_F(SystemFuncTest, ForceReleaseSilencesOnlyTheRunningProgramsQueries)
{
  // Only queries about the running program change; the calls with a fixture path below still
  // report that file's beta flag and version.
  ForceRelease = true;
  EXPECT_FALSE(TSystemFunc::IsDebugging());
  EXPECT_FALSE(TSystemFunc::IsDebugBuild());
  EXPECT_FALSE(TSystemFunc::IsBetaBuild());
  EXPECT_TRUE(TSystemFunc::IsRelease());
  EXPECT_FALSE(TSystemFunc::IsNotRelease());
  EXPECT_TRUE(TSystemFunc::IsBetaBuild(Fixture("fileversion_both")));
  EXPECT_EQ(TSystemFunc::VersionInfo(Fixture("fileversion_both")).ToString(), "7.8.0.0");
  EXPECT_FALSE(TSystemFunc::VersionInfo().ToString().empty());

  // Resetting here shows that InitializeSystemFunc itself clears the override, apart from the
  // fixture's TearDown.
  InitializeSystemFunc();
  EXPECT_FALSE(ForceRelease);
}

TEST(GetModuleName, IsTheRunningExecutable)
{
  const std::string lName = TSystemFunc::GetModuleName();
  EXPECT_TRUE(std::filesystem::path(lName).is_absolute()) << lName;
  // The executable's file name is compared, so the test binary must keep the name unit_tests.
  EXPECT_EQ(std::filesystem::path(lName).filename(), "unit_tests");
}

// What IsDebugging answers in a child process, traced by this test or not. The child reports through a
// pipe and leaves with _exit: LeakSanitizer cannot run at exit under a tracer.
std::optional<bool> IsDebuggingInChild(bool ATraced)
{
  int lPipe[2];
  if (::pipe(lPipe) != 0)
    return std::nullopt;
  // The child inherits ForceRelease from the parent through fork, which is what the last check of
  // the test below relies on.
  const pid_t lChild = ::fork();
  if (lChild == 0) {
    ::close(lPipe[0]);
    // A traced child stops itself with SIGSTOP after PTRACE_TRACEME, so the parent is attached
    // before the query runs. Exit code 2 marks a failed setup and 3 a failed write; neither yields
    // an answer.
    if (ATraced && (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || ::raise(SIGSTOP) != 0))
      ::_exit(2);
    const char lAnswer = TSystemFunc::IsDebugging() ? '1' : '0';
    const bool lWritten = ::write(lPipe[1], &lAnswer, 1) == 1;
    ::_exit(lWritten ? 0 : 3);
  }
  ::close(lPipe[1]);
  std::optional<bool> lResult;
  int lStatus = 0;
  // A traced child stops at each signal; let it go on with the signal until it has left.
  while (lChild > 0 && ::waitpid(lChild, &lStatus, 0) == lChild && WIFSTOPPED(lStatus)) {
    const int lSignal = WSTOPSIG(lStatus) == SIGSTOP ? 0 : WSTOPSIG(lStatus);
    ::ptrace(PTRACE_CONT, lChild, nullptr, reinterpret_cast<void*>(static_cast<long>(lSignal)));
  }
  char lAnswer = 0;
  // An answer counts only when the child exited with 0 and one byte arrived; a failed fork gives
  // -1 and so nullopt.
  if (lChild > 0 && WIFEXITED(lStatus) && WEXITSTATUS(lStatus) == 0 && ::read(lPipe[0], &lAnswer, 1) == 1)
    lResult = lAnswer == '1';
  ::close(lPipe[0]);
  return lResult;
}

TEST_F(SystemFuncTest, IsDebuggingWhileATracerIsAttached)
{
  EXPECT_EQ(IsDebuggingInChild(false), std::optional<bool>(false));
  EXPECT_EQ(IsDebuggingInChild(true), std::optional<bool>(true));
  ForceRelease = true;
  // With the override set, even a traced child reports that no debugger is present.
  EXPECT_EQ(IsDebuggingInChild(true), std::optional<bool>(false));
}

struct TCompareVersionCase {
  const char* Version1;
  const char* Version2;
  TValueRelationship Expected;
};

// Each version is read as four integer parts and missing parts count as 0. Everything after the
// third dot belongs to the fourth part, so 1.2.3.4.5 has a fourth part of 4.5, which reads as 0
// and makes it smaller than 1.2.3.4. Parts that are not plain 32-bit integers count as 0,
// including a leading blank, so " 1" is smaller than 1.
TEST(CompareVersion, ComparesFourIntegerParts)
{
  const TCompareVersionCase lCases[] = {
      {"1.2", "1.2.0.0", 0},
      {"1.2.3.4.5", "1.2.3.4", -1}, // the fourth part "4.5" counts as 0
      {"1.10", "1.9", 1},
      {"", "", 0},
      {"1.2.3.4.5", "1.2.3", 0},
      {"2", "1.99.99.99", 1},
      {"1.2.3.4", "1.2.3.5", -1},
      {"a.b.c.d", "0.0.0.0", 0},
      {"1.-1", "1.0", -1},
      {"+3", "3", 0},
      {"2147483648", "0", 0},
      {"-2147483648", "0", -1}, // outside 32 bits: 0; the lowest number is kept
      {" 1", "1", -1},
      {"1..2", "1.0.2", 0},
      {"0x10", "0", 0},
      {"1.2.3", "1.2.3.", 0},
  };
  for (const TCompareVersionCase& lCase : lCases) {
    EXPECT_EQ(TSystemFunc::CompareVersion(lCase.Version1, lCase.Version2), lCase.Expected)
        << lCase.Version1 << " / " << lCase.Version2;
    // Swapping the arguments must negate the answer, so every row also checks that the comparison
    // is antisymmetric.
    EXPECT_EQ(TSystemFunc::CompareVersion(lCase.Version2, lCase.Version1), -lCase.Expected)
        << lCase.Version2 << " / " << lCase.Version1;
  }
}

TEST(IsLocalServer, EmptyLoopbackAddressAndLocalhost)
{
  const std::pair<const char*, bool> lCases[] = {
      {"", true},          {"127.0.0.1", true},   {"localhost", true},   {"LOCALHOST", true},
      {"LocalHost", true}, {"127.0.0.2", false},  {" localhost", false}, {"localhost ", false},
      {"::1", false},      {"127.0.0.1 ", false}, {"localhost.", false}, {"server", false},
  };
  for (const auto& [lServer, lLocal] : lCases)
    EXPECT_EQ(TSystemFunc::IsLocalServer(lServer), lLocal) << "\"" << lServer << "\"";
}

} // namespace

namespace {

TEST(System32Dir, ExpandsSystemRoot)
{
  TScopedEnvironment lEnvironment;
  // All three spellings are cleared so that only the one set below can be found; the lowercase
  // placeholder still matches it, so the lookup ignores case.
  lEnvironment.Unset("SYSTEMROOT");
  lEnvironment.Unset("systemroot");
  lEnvironment.Set("SystemRoot", "/opt/win");
  EXPECT_EQ(TSystemFunc::System32Dir(), "/opt/win\\system32");
  lEnvironment.Unset("SystemRoot");
  // With the variable gone, the placeholder text comes back unexpanded rather than empty.
  EXPECT_EQ(TSystemFunc::System32Dir(), "%systemroot%\\system32");
  // An expansion beyond the buffer's 32768 characters gives the empty text, not a cut or padded one.
  lEnvironment.Set("SystemRoot", std::string(40000, 'x'));
  EXPECT_EQ(TSystemFunc::System32Dir(), "");
}

TEST(VolumeID, EmptyForNoPathAndForFileSystemsWithoutLabel)
{
  const std::uint32_t lMode = 0x8000;
  // Sets a known error mode first, so the checks below can see that VolumeID puts the previous
  // mode back after each call; the original mode is restored at the end.
  const std::uint32_t lBefore = SetErrorMode(lMode);
  EXPECT_EQ(TSystemFunc::VolumeID(""), "");
  EXPECT_EQ(GetErrorMode(), lMode);
  // A file system without a volume label gives the empty text, just as the empty path does.
  EXPECT_EQ(TSystemFunc::VolumeID("/proc"), "");
  EXPECT_EQ(GetErrorMode(), lMode) << "the previous error mode comes back";
  SetErrorMode(lBefore);
}

} // namespace
