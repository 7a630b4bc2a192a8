/*
 * Looks up a file with stat and turns its access time into a local TDateTime. A failed lookup
 * raises an exception whose type depends on the cause, and Failure builds every message with
 * control characters in the name replaced.
 */
#include "platform/windows/FileTime.h"

#include "platform/rtl/DateUtils.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

namespace {

// Control characters (a zero character above all) would cut or garble the message.
std::string Failure(const std::string& AFileName, const std::string& AReason)
{
  std::string lShown = AFileName;
  for (char& lChar : lShown)
    if (static_cast<unsigned char>(lChar) < 32)
      lChar = '?';
  return "Cannot read the last access time of \"" + lShown + "\": " + AReason;
}

bool IsDirectory(const std::filesystem::path& APath)
{
  struct stat lStat {};
  return ::stat(APath.c_str(), &lStat) == 0 && S_ISDIR(lStat.st_mode);
}

[[noreturn]] void RaiseNotFound(const std::string& AFileName)
{
  const std::filesystem::path lParent = std::filesystem::path(AFileName).parent_path();
  // ENOENT alone cannot tell a missing folder from a missing file; checking the parent can.
  // Example: with /no/such absent, "/no/such/f" raises EDirectoryNotFoundException, while a bare
  // name has no parent and raises EFileNotFoundException.
  if (!lParent.empty() && !IsDirectory(lParent))
    throw EDirectoryNotFoundException(Failure(AFileName, "directory not found"));
  throw EFileNotFoundException(Failure(AFileName, "file not found"));
}

} // namespace

TDateTime GetFileLastAccessTime(const std::string& AFileName)
{
  // A zero character would end the C string early, and stat would then look up a shorter path.
  if (AFileName.empty() || AFileName.find('\0') != std::string::npos)
    throw EArgumentException(Failure(AFileName, "invalid path"));
  struct stat lStat {};
  if (::stat(AFileName.c_str(), &lStat) != 0) {
    const int lError = errno;
    if (lError == ENOENT || lError == ENOTDIR)
      RaiseNotFound(AFileName);
    throw EInOutError(Failure(AFileName, std::strerror(lError)));
  }
  if (S_ISDIR(lStat.st_mode))
    throw EFileNotFoundException(Failure(AFileName, "the path names a directory"));
  using namespace std::chrono;
  // Seconds and nanoseconds are added before the conversion to system_clock ticks, so the
  // sub-second part is kept.
  const system_clock::time_point lAccess{
      duration_cast<system_clock::duration>(seconds{lStat.st_atim.tv_sec} + nanoseconds{lStat.st_atim.tv_nsec})};
  return LocalDateTimeOf(lAccess);
}
