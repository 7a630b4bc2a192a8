/*
 * Answers questions about the running program and its machine from the executable's version
 * resource, the debugger hook, environment expansion and volume queries. BuildFlags gathers
 * ForceRelease, DebugHook and the module's fixed file information, and BuildFlagsOf combines them.
 * Each single-answer method calls BuildFlags again, and nothing is cached between calls. The
 * version methods read the fixed file information once per call and split its two 32-bit words
 * into four 16-bit numbers.
 */
#include "RTL/RTL.Func.System.h"

#include "platform/rtl/SysUtils.h"
#include "platform/windows/DebugHook.h"
#include "platform/windows/Environment.h"
#include "platform/windows/ErrorMode.h"
#include "platform/windows/FileTime.h"
#include "platform/windows/Version.h"
#include "platform/windows/VolumeInformation.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

bool ForceRelease = false;

void InitializeSystemFunc()
{
  // Also clears an override that an earlier test run set.
  ForceRelease = false;
}

namespace {

// Capacity of the expansion buffer, in characters with the terminating zero.
constexpr std::uint32_t cExpandCapacity = 32768;

bool HasFlags(const std::optional<VS_FIXEDFILEINFO>& AInfo, std::uint32_t AMask)
{
  // Every bit of AMask must be set, not just one; a file without version information gives false.
  return AInfo && (AInfo->dwFileFlags & AMask) == AMask;
}

TFileVersionRec VersionOf(const VS_FIXEDFILEINFO& AInfo)
{
  // The high half of each word comes first: a dwFileVersionMS of 0x00010002 gives 1 and 2 as the
  // first two numbers.
  return TFileVersionRec::Create(static_cast<std::uint16_t>(AInfo.dwFileVersionMS >> 16),
                                 static_cast<std::uint16_t>(AInfo.dwFileVersionMS & 0xFFFF),
                                 static_cast<std::uint16_t>(AInfo.dwFileVersionLS >> 16),
                                 static_cast<std::uint16_t>(AInfo.dwFileVersionLS & 0xFFFF));
}

std::string FormatVersion(unsigned AFirst, unsigned ASecond, unsigned AThird, long long AFourth)
{
  char lText[64];
  // The fourth number is %lld because it may be a day count from the file time. Three unsigned
  // numbers and any 64-bit value fit in 64 characters.
  std::snprintf(lText, sizeof lText, "%u.%u.%u.%lld", AFirst, ASecond, AThird, AFourth);
  return lText;
}

// The process error mode for the length of a scope.
class TErrorModeScope {
public:
  // SetErrorMode returns the mode it replaces; the destructor puts that mode back, also when the
  // guarded call throws.
  explicit TErrorModeScope(std::uint32_t AMode) : FPrevious(SetErrorMode(AMode)) {}
  ~TErrorModeScope() { SetErrorMode(FPrevious); }
  TErrorModeScope(const TErrorModeScope&) = delete;
  TErrorModeScope& operator=(const TErrorModeScope&) = delete;

private:
  std::uint32_t FPrevious;
};

} // namespace

TBuildFlags TSystemFunc::BuildFlagsOf(bool AForceRelease, bool ADebugger, bool ADebugFlag, bool APrereleaseFlag)
{
  // The override outweighs every input: all three answers are false, so IsRelease is true.
  if (AForceRelease)
    return {};
  return {ADebugger, ADebugFlag, APrereleaseFlag};
}

TBuildFlags TSystemFunc::BuildFlags()
{
  if (ForceRelease)
    return BuildFlagsOf(true, false, false, false);
  const std::optional<VS_FIXEDFILEINFO> lInfo = ReadFixedFileInfo(GetModuleName());
  // IsDebugging, IsDebugBuild, IsBetaBuild and IsRelease each come here and read the executable's
  // version resource again.
  return BuildFlagsOf(false, DebugHook() != 0, HasFlags(lInfo, VS_FF_DEBUG), HasFlags(lInfo, VS_FF_PRERELEASE));
}

bool TSystemFunc::IsDebugging()
{
  return BuildFlags().Debugging;
}

bool TSystemFunc::IsDebugBuild()
{
  return BuildFlags().DebugBuild;
}

bool TSystemFunc::IsBetaBuild()
{
  return BuildFlags().BetaBuild;
}

bool TSystemFunc::IsBetaBuild(const std::string& AFileName)
{
  return IsFileFlagSet(AFileName, VS_FF_PRERELEASE);
}

bool TSystemFunc::IsRelease()
{
  return BuildFlags().IsRelease();
}

bool TSystemFunc::IsNotRelease()
{
  return !IsRelease();
}

bool TSystemFunc::IsFileFlagSet(const std::string& AFileName, std::uint32_t AMask)
{
  return HasFlags(ReadFixedFileInfo(AFileName), AMask);
}

void TSystemFunc::NextToken(std::string& AText, const std::string& ASeparator, std::string& AToken)
{
  const std::size_t lAt = AText.find(ASeparator);
  if (lAt == std::string::npos) {
    AToken = AText;
    AText.clear();
    return;
  }
  AToken = AText.substr(0, lAt);
  // Example: AText 'a.b.c' with '.' gives the token 'a' and leaves 'b.c'. An empty ASeparator is
  // found at 0, which gives an empty token and leaves AText unchanged.
  AText.erase(0, lAt + ASeparator.size());
}

TValueRelationship TSystemFunc::CompareVersion(const std::string& AVersion1, const std::string& AVersion2)
{
  std::string lRest1 = AVersion1;
  std::string lRest2 = AVersion2;
  for (int lPart = 0; lPart < 4; ++lPart) {
    // The fourth part keeps all that three cuts leave. '1.2.3.4.5' has '4.5' as its fourth part;
    // that is no integer and counts as 0, so the text equals '1.2.3', whose missing part is empty
    // and also 0.
    std::string lToken1 = lRest1;
    std::string lToken2 = lRest2;
    if (lPart < 3) {
      NextToken(lRest1, ".", lToken1);
      NextToken(lRest2, ".", lToken2);
    }
    const std::int32_t lNumber1 = StrToIntDef(lToken1, 0);
    const std::int32_t lNumber2 = StrToIntDef(lToken2, 0);
    if (lNumber1 != lNumber2)
      return lNumber1 < lNumber2 ? -1 : 1;
  }
  return 0;
}

std::string TSystemFunc::GetModuleName()
{
  std::error_code lError;
  // On failure the empty text is returned, and BuildFlags and VersionInfo pass it on as the file
  // name.
  const std::filesystem::path lPath = std::filesystem::read_symlink("/proc/self/exe", lError);
  return lError ? std::string() : lPath.string();
}

bool TSystemFunc::IsLocalServer(const std::string& AServer)
{
  return AServer.empty() || AServer == "127.0.0.1" || SameTextIgnoringCase(AServer, "localhost");
}

std::string TSystemFunc::System32Dir()
{
  std::string lResult(cExpandCapacity, '\0');
  const std::uint32_t lCount = ExpandEnvironmentStrings("%systemroot%\\system32", lResult, cExpandCapacity);
  // A count above the capacity means the expansion did not fit: nothing usable was written.
  if (lCount == 0 || lCount > cExpandCapacity)
    return {};
  // The count includes the terminating zero: a count of n leaves n - 1 characters, and the resize
  // drops the zero and the unused buffer.
  lResult.resize(lCount - 1);
  return lResult;
}

TFileVersionRec TSystemFunc::VersionInfo()
{
  return VersionInfo(GetModuleName());
}

TFileVersionRec TSystemFunc::VersionInfo(const std::string& AFileName)
{
  const std::optional<VS_FIXEDFILEINFO> lInfo = ReadFixedFileInfo(AFileName);
  // For a file without version information, ToString of the result is the empty text.
  return lInfo ? VersionOf(*lInfo) : TFileVersionRec::Create(true);
}

std::string TSystemFunc::VersionInfoBetaFix(const std::string& AFileName)
{
  const std::optional<VS_FIXEDFILEINFO> lInfo = ReadFixedFileInfo(AFileName);
  if (!lInfo)
    return {};
  const unsigned lFirst = lInfo->dwFileVersionMS >> 16;
  const unsigned lSecond = lInfo->dwFileVersionMS & 0xFFFF;
  const unsigned lThird = lInfo->dwFileVersionLS >> 16;
  if (!IsBetaBuild(AFileName))
    return FormatVersion(lFirst, lSecond, lThird, lInfo->dwFileVersionLS & 0xFFFF);
  // IsBetaBuild(AFileName) reads the version resource a second time. Only a pre-release file's
  // fourth number changes, to the integer part of the access time. Example: 2.1.0 with 45000.75
  // gives '2.1.0.45000'.
  const auto lDay = static_cast<long long>(std::trunc(GetFileLastAccessTime(AFileName)));
  return FormatVersion(lFirst, lSecond, lThird, lDay);
}

std::string TSystemFunc::VolumeID(const std::string& ADir)
{
  if (ADir.empty())
    return {};
  // Makes the volume query fail and return, rather than show the system's critical-error box; the
  // scope restores the earlier mode on return.
  const TErrorModeScope lErrorMode(SEM_FAILCRITICALERRORS);
  std::string lLabel;
  return GetVolumeInformation(ADir, lLabel) ? lLabel : std::string();
}
