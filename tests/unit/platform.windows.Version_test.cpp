/*
 * Tests reading a VS_FIXEDFILEINFO block from ELF executables that carry a .fileversion section.
 * Fixture files come from the directory named by VELMORA_VERSION_FIXTURES. Reading is tested both
 * through ReadFixedFileInfo and through the steps GetFileVersionInfoSize, GetFileVersionInfo into
 * a buffer of that size, and VerQueryValue. A parameterised suite feeds inputs that must yield no
 * information, some built by overwriting one field in a fixture's section header. A final test
 * checks that reading leaves the access time unchanged.
 */
#include "platform/windows/Version.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sys/stat.h>

namespace {

std::string Fixture(const std::string& AName)
{
  // VELMORA_VERSION_FIXTURES is a build-time macro giving the fixture directory; the name is
  // joined to it with a slash.
  return std::string(VELMORA_VERSION_FIXTURES) + "/" + AName;
}

std::string ReadAll(const std::string& AFileName)
{
  std::ifstream lFile(AFileName, std::ios::binary);
  // Reads the whole file in binary mode. A file that cannot be opened yields an empty string
  // instead of an error.
  return {std::istreambuf_iterator<char>(lFile), std::istreambuf_iterator<char>()};
}

// A copy of a versioned executable whose version section header has one field overwritten.
std::string WithPatchedSectionHeader(const TTempDir& ADir, std::size_t AFieldOffset, std::uint64_t AValue)
{
  std::string lImage = ReadAll(Fixture("fileversion_none"));
  Elf64_Ehdr lHeader;
  // Only the 64-bit ELF layout is handled, so the class byte is checked before the header is
  // copied.
  if (lImage.size() < sizeof lHeader || lImage[EI_CLASS] != ELFCLASS64)
    throw std::runtime_error("fileversion_none is no 64-bit ELF file");
  // The header is copied with memcpy, not cast, because the string's bytes have no alignment
  // guarantee for Elf64_Ehdr.
  std::memcpy(&lHeader, lImage.data(), sizeof lHeader);
  const auto SectionAt = [&](std::size_t AIndex) {
    Elf64_Shdr lSection;
    std::memcpy(&lSection, lImage.data() + lHeader.e_shoff + AIndex * lHeader.e_shentsize, sizeof lSection);
    return lSection;
  };
  // A section's sh_name is an offset into the string table section at index e_shstrndx.
  const Elf64_Shdr lNames = SectionAt(lHeader.e_shstrndx);
  for (std::size_t lIndex = 0; lIndex < lHeader.e_shnum; ++lIndex) {
    if (std::strcmp(lImage.data() + lNames.sh_offset + SectionAt(lIndex).sh_name, ".fileversion") == 0) {
      // Eight bytes are written at AFieldOffset inside the matching header, so the offset must
      // name a 64-bit field such as sh_offset or sh_size.
      std::memcpy(lImage.data() + lHeader.e_shoff + lIndex * lHeader.e_shentsize + AFieldOffset, &AValue,
                  sizeof AValue);
      return ADir.WriteFile("patched", lImage);
    }
  }
  throw std::runtime_error("fileversion_none has no version section");
}

TEST(VersionResource, ReadsTheRootBlockTheBuildWrote)
{
  const std::optional<VS_FIXEDFILEINFO> lInfo = ReadFixedFileInfo(Fixture("fileversion_prerelease"));
  ASSERT_TRUE(lInfo);
  EXPECT_EQ(lInfo->dwSignature, VS_FFI_SIGNATURE);
  EXPECT_EQ(lInfo->dwStrucVersion, VS_FFI_STRUCVERSION);
  EXPECT_EQ(lInfo->dwFileVersionMS, 0xFFFF0000u); // 65535.0
  EXPECT_EQ(lInfo->dwFileVersionLS, 0x0001FFFEu); // 1.65534
  EXPECT_EQ(lInfo->dwFileFlags, VS_FF_PRERELEASE);
  // 0x3F covers all six defined VS_FF flag bits, from VS_FF_DEBUG (1) to VS_FF_SPECIALBUILD
  // (0x20).
  EXPECT_EQ(lInfo->dwFileFlagsMask, 0x3Fu);

  const std::optional<VS_FIXEDFILEINFO> lBoth = ReadFixedFileInfo(Fixture("fileversion_both"));
  ASSERT_TRUE(lBoth);
  EXPECT_EQ(lBoth->dwFileVersionMS, 0x00070008u); // missing parts are 0
  EXPECT_EQ(lBoth->dwFileVersionLS, 0u);
  EXPECT_EQ(lBoth->dwFileFlags, VS_FF_DEBUG | VS_FF_PRERELEASE);
}

TEST(VersionResource, RefusesShortBlocksAndOtherSubBlocks)
{
  const std::string lFile = Fixture("fileversion_none");
  const std::uint32_t lSize = GetFileVersionInfoSize(lFile);
  // The reported size is exactly the fixed block, so this fixture holds nothing beyond the root
  // block.
  ASSERT_EQ(lSize, cFixedFileInfoSize);
  TBytes lShort(lSize - 1);
  // A buffer one byte shorter than the reported size is refused.
  EXPECT_FALSE(GetFileVersionInfo(lFile, lShort));
  TBytes lBlock(lSize);
  ASSERT_TRUE(GetFileVersionInfo(lFile, lBlock));
  VS_FIXEDFILEINFO lInfo;
  // Only the root path "\\" is answered; asking for string tables fails.
  EXPECT_FALSE(VerQueryValue(lBlock, "\\StringFileInfo", lInfo));
  // A block missing its last byte no longer holds a whole VS_FIXEDFILEINFO, so even the root query
  // fails.
  EXPECT_FALSE(VerQueryValue(TBytes(lBlock.begin(), lBlock.end() - 1), "\\", lInfo));
}

struct TUnversionedCase {
  const char* Name;
  std::function<std::string(const TTempDir&)> Make;

  // The case's name in place of its bytes in test listings.
  friend void PrintTo(const TUnversionedCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }
};

class UnversionedFileTest : public testing::TestWithParam<TUnversionedCase> {};

TEST_P(UnversionedFileTest, HasNoVersionInformation)
{
  const TTempDir lDir;
  EXPECT_FALSE(ReadFixedFileInfo(GetParam().Make(lDir)));
}

// Every case must come back empty without hanging. The inputs range from non-ELF, missing or
// unreadable paths to /dev/zero, which never ends, and a FIFO with no writer. Two patched headers
// point past the file or claim far more data than it has.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnversionedFileTest,
    testing::Values(
        TUnversionedCase{"ElfWithoutSection", [](const TTempDir&) { return Fixture("fileversion_unversioned"); }},
        TUnversionedCase{"TruncatedSection", [](const TTempDir&) { return Fixture("fileversion_truncated"); }},
        TUnversionedCase{"WrongSignature", [](const TTempDir&) { return Fixture("fileversion_badsignature"); }},
        TUnversionedCase{"TextFile", [](const TTempDir& ADir) { return ADir.WriteFile("text", "not an ELF file\n"); }},
        TUnversionedCase{"EmptyFile", [](const TTempDir& ADir) { return ADir.WriteFile("empty", ""); }},
        TUnversionedCase{"PartOfTheMagic",
                         [](const TTempDir& ADir) {
                           // The first three of the four ELF magic bytes, split into two literals
                           // so that "EL" is not read as part of the hex escape.
                           return ADir.WriteFile("magic", "\x7f"
                                                          "EL");
                         }},
        TUnversionedCase{"Missing", [](const TTempDir& ADir) { return ADir.File("missing"); }},
        TUnversionedCase{"EmptyName", [](const TTempDir&) { return std::string(); }},
        TUnversionedCase{"Directory", [](const TTempDir& ADir) { return ADir.Path(); }},
        TUnversionedCase{"EndlessDevice", [](const TTempDir&) { return std::string("/dev/zero"); }},
        TUnversionedCase{"FifoWithoutWriter",
                         [](const TTempDir& ADir) {
                           // If mkfifo fails, the path simply does not exist, which must also give
                           // no version information.
                           const std::string lPath = ADir.File("fifo");
                           ::mkfifo(lPath.c_str(), 0600);
                           return lPath;
                         }},
        TUnversionedCase{"ExecutableCutInHalf",
                         [](const TTempDir& ADir) {
                           const std::string lImage = ReadAll(Fixture("fileversion_none"));
                           return ADir.WriteFile("half", lImage.substr(0, lImage.size() / 2));
                         }},
        TUnversionedCase{"SectionBeyondTheEnd",
                         [](const TTempDir& ADir) {
                           // An offset of 2^40 bytes lies far beyond the end of the small fixture
                           // file.
                           return WithPatchedSectionHeader(ADir, offsetof(Elf64_Shdr, sh_offset), 1ull << 40);
                         }},
        TUnversionedCase{"SectionSizeHuge",
                         [](const TTempDir& ADir) {
                           // A size of 2^30 claims a gigabyte of section data, far more than the
                           // file holds.
                           return WithPatchedSectionHeader(ADir, offsetof(Elf64_Shdr, sh_size), 1ull << 30);
                         }}),
    [](const testing::TestParamInfo<TUnversionedCase>& AInfo) { return AInfo.param.Name; });

TEST(VersionResource, ReadingKeepsTheLastAccessTime)
{
  const TTempDir lDir;
  const std::string lFile = lDir.File("copy");
  std::filesystem::copy_file(Fixture("fileversion_prerelease"), lFile);
  // An access time older than the change time: a plain read would update it even under relatime.
  const timespec lTimes[2] = {{978307200, 0}, {0, UTIME_OMIT}}; // 2001-01-01
  // Only the access time is set; UTIME_OMIT keeps the modification time.
  ASSERT_EQ(::utimensat(AT_FDCWD, lFile.c_str(), lTimes, 0), 0);
  ASSERT_TRUE(ReadFixedFileInfo(lFile));
  struct stat lStat {};
  ASSERT_EQ(::stat(lFile.c_str(), &lStat), 0);
  // The old access time must still be there after reading, which a plain read would have replaced
  // under relatime.
  EXPECT_EQ(lStat.st_atim.tv_sec, 978307200);
}

} // namespace
