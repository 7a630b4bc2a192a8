#pragma once
// Questions about the running program and its machine: the build kind (release, beta or debug), file
// versions, the system directory, volume labels, local server names, version texts.

#include "RTL/RTL.Func.FileVersion.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <string>

// The build-kind override: while true, IsDebugging, IsDebugBuild and the parameterless IsBetaBuild
// answer false, so the endpoint choosers take the release endpoints. False from start-up; the test run
// sets it and nothing resets it. Written and read on the user-interface thread only.
extern bool ForceRelease;

// Start-up step of this unit (resets ForceRelease); the program entry calls it.
void InitializeSystemFunc();

// The three build-kind answers. The connection layer tests debug (debugger or debug flag) before beta.
struct TBuildFlags {
  bool Debugging = false;  // a debugger is attached
  bool DebugBuild = false; // the version resource has VS_FF_DEBUG
  bool BetaBuild = false;  // the version resource has VS_FF_PRERELEASE

  bool IsRelease() const { return !Debugging && !DebugBuild && !BetaBuild; }
  bool IsDebug() const { return Debugging || DebugBuild; }

  friend bool operator==(const TBuildFlags&, const TBuildFlags&) = default;
};

class TSystemFunc {
public:
  TSystemFunc() = delete;

  // The build-kind logic as a pure function of its inputs, so that every combination can be tested;
  // BuildFlags calls it with the running program's answers.
  static TBuildFlags BuildFlagsOf(bool AForceRelease, bool ADebugger, bool ADebugFlag, bool APrereleaseFlag);
  // The running program's answers, read anew (nothing is read while ForceRelease is set).
  static TBuildFlags BuildFlags();

  // The build-kind answers one by one. The endpoint choosers read BuildFlags instead, so no call of this
  // program reaches these or the operations below GetModuleName: they round out the class's interface,
  // and only tests call them. Do not delete them as dead.
  static bool IsDebugging();
  static bool IsDebugBuild();
  static bool IsBetaBuild();
  // The file's own flag, whatever ForceRelease says.
  static bool IsBetaBuild(const std::string& AFileName);
  static bool IsRelease();
  static bool IsNotRelease();

  // -1, 0 or 1 as AVersion1 is lower than, equal to or higher than AVersion2. Each text counts as four
  // parts: three cut at ".", the rest as the fourth; a part that is no integer counts as 0.
  static TValueRelationship CompareVersion(const std::string& AVersion1, const std::string& AVersion2);
  // The full path of the running program's executable; BuildFlags reads its version resource.
  static std::string GetModuleName();
  // True for the empty text, exactly "127.0.0.1", and "localhost" in any letter case.
  static bool IsLocalServer(const std::string& AServer);
  // The expansion of "%systemroot%\system32", empty when it fails.
  static std::string System32Dir();
  static TFileVersionRec VersionInfo();
  // The file's version, or the empty record when it has none.
  static TFileVersionRec VersionInfo(const std::string& AFileName);
  // The file's version as text; a pre-release file gets the day number of its last access (local time)
  // as fourth number. Empty without version information; raises the file-time query's errors
  // (platform/windows/FileTime.h) for a pre-release file whose access time cannot be read.
  static std::string VersionInfoBetaFix(const std::string& AFileName);
  // The label of the volume on which ADir lies; empty for the empty text, a volume without a label, or
  // on any failure.
  static std::string VolumeID(const std::string& ADir);

private:
  // True when every bit of AMask is set in the flags of the file's version resource.
  static bool IsFileFlagSet(const std::string& AFileName, std::uint32_t AMask);
  // Cuts the first token off AText at the first ASeparator (all of AText when there is none).
  static void NextToken(std::string& AText, const std::string& ASeparator, std::string& AToken);
};
