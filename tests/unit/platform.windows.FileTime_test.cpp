/*
 * Tests GetFileLastAccessTime, which returns a file's access time as a local date-time value. It
 * raises an exception whose type depends on what is wrong with the path, and the message names
 * that path. The failure cases run as a parameterised suite: each builds its path inside a fresh
 * temporary directory, and Raises<T> checks the exception type and message.
 */
#include "platform/windows/FileTime.h"

#include "platform/rtl/DateUtils.h"
#include "tests/support/TempDir.h"
#include "tests/support/TimeZone.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace {

TEST(GetFileLastAccessTime, IsTheAccessTimeInLocalTime)
{
  TScopedTimeZone lZone("Europe/Berlin");
  // Stops early on a system without zone data, where the offset would not be the two-hour summer
  // offset and the expectation below would be wrong.
  ASSERT_EQ(TScopedTimeZone::OffsetAt(1656372600), 2 * 3600) << "zone data for Europe/Berlin missing";
  const TTempDir lDir;
  const std::string lFile = lDir.WriteFile("file", "x");
  // 2022-06-27 23:30:00.250 UTC
  const timespec lTimes[2] = {{1656372600, 250000000}, {0, UTIME_OMIT}};
  // UTIME_OMIT in the second entry keeps the modification time; only the access time is set.
  ASSERT_EQ(::utimensat(AT_FDCWD, lFile.c_str(), lTimes, 0), 0);
  // Adding two hours to 23:30:00.250 UTC crosses midnight, giving 01:30:00.250 on the following
  // day. The 250 milliseconds must survive the conversion.
  EXPECT_EQ(GetFileLastAccessTime(lFile), ComposeDateTime(EncodeDate(2022, 6, 28), EncodeTime(1, 30, 0, 250)));
}

struct TFailureCase {
  const char* Name;
  std::function<std::string(const TTempDir&)> Path;
  std::function<void(const std::string&)> Raises;

  // The case's name in place of its bytes in test listings.
  friend void PrintTo(const TFailureCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }
};

template <class TError> std::function<void(const std::string&)> Raises()
{
  return [](const std::string& APath) {
    try {
      GetFileLastAccessTime(APath);
      // Reached only when nothing was thrown. An exception of another type escapes, and gtest
      // reports it as a failure.
      ADD_FAILURE() << "no error for \"" << APath << "\"";
    } catch (const TError& AError) {
      // The path up to a zero character, which the message shows as "?".
      EXPECT_NE(std::string(AError.what()).find(APath.c_str()), std::string::npos) << AError.what();
    }
  };
}

class FileTimeFailureTest : public testing::TestWithParam<TFailureCase> {};

TEST_P(FileTimeFailureTest, RaisesNamingThePath)
{
  const TTempDir lDir;
  GetParam().Raises(GetParam().Path(lDir));
}

// A directory given as the file counts as a missing file, while a missing or non-directory parent
// counts as a missing directory. The last lambda names each instance after its case in the test
// listings.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileTimeFailureTest,
    testing::Values(
        TFailureCase{"EmptyPath", [](const TTempDir&) { return std::string(); }, Raises<EArgumentException>()},
        TFailureCase{"ZeroCharacter", [](const TTempDir& ADir) { return ADir.File(std::string("a\0b", 3)); },
                     Raises<EArgumentException>()},
        TFailureCase{"MissingFile", [](const TTempDir& ADir) { return ADir.File("missing"); },
                     Raises<EFileNotFoundException>()},
        TFailureCase{"Directory", [](const TTempDir& ADir) { return ADir.Path(); }, Raises<EFileNotFoundException>()},
        TFailureCase{"MissingDirectory", [](const TTempDir& ADir) { return ADir.File("missing/file"); },
                     Raises<EDirectoryNotFoundException>()},
        TFailureCase{"FileAsDirectory", [](const TTempDir& ADir) { return ADir.WriteFile("plain", "x") + "/file"; },
                     Raises<EDirectoryNotFoundException>()}),
    [](const testing::TestParamInfo<TFailureCase>& AInfo) { return AInfo.param.Name; });

} // namespace
