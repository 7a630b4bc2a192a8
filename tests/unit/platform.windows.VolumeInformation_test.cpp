/*
 * Tests how volume labels are found. ReadVolumeLabel probes a file or device for a file-system
 * label, GetVolumeInformation goes from a path to the file system it lives on, and MountSourceOf
 * picks a mount's source device out of mountinfo text by device number. The label tests write a
 * minimal ext2 image to a temporary file. The mountinfo cases parse literal strings in a
 * parameterised suite.
 */
#include "platform/windows/VolumeInformation.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/sysmacros.h>

namespace {

// The smallest ext2 image that libblkid recognises: the superblock's magic and, when given, its label.
std::string Ext2Image(const std::string& ALabel)
{
  // 64 KiB of zeros, so the superblock at offset 1024 lies well inside the image and the unset
  // fields read as zero.
  std::string lImage(64 * 1024, '\0');
  constexpr std::size_t cSuperblock = 1024;
  lImage[cSuperblock + 56] = '\x53'; // s_magic 0xEF53, little-endian
  lImage[cSuperblock + 57] = '\xEF';
  // The label must fit the 16-byte field. An empty label writes nothing and leaves the field zero.
  lImage.replace(cSuperblock + 120, ALabel.size(), ALabel); // s_volume_name, 16 bytes
  return lImage;
}

TEST(ReadVolumeLabel, ReadsTheFileSystemLabel)
{
  const TTempDir lDir;
  std::string lLabel = "stale";
  EXPECT_TRUE(ReadVolumeLabel(lDir.WriteFile("labelled", Ext2Image("VELMORA1")), lLabel));
  EXPECT_EQ(lLabel, "VELMORA1");
  // Reset first, so the next check shows an empty label is actually written and not left over from
  // before.
  lLabel = "stale";
  EXPECT_TRUE(ReadVolumeLabel(lDir.WriteFile("unlabelled", Ext2Image("")), lLabel));
  EXPECT_EQ(lLabel, "");
}

TEST(ReadVolumeLabel, FailsWithoutAFileSystem)
{
  const TTempDir lDir;
  std::string lLabel = "stale";
  EXPECT_FALSE(ReadVolumeLabel(lDir.WriteFile("zeros", std::string(64 * 1024, '\0')), lLabel));
  // A failed probe clears the label instead of keeping the old value.
  EXPECT_EQ(lLabel, "");
  EXPECT_FALSE(ReadVolumeLabel(lDir.File("missing"), lLabel));
  EXPECT_FALSE(ReadVolumeLabel("", lLabel));
}

TEST(GetVolumeInformation, FileSystemsWithoutDeviceHaveNoLabel)
{
  std::string lLabel = "stale";
  // /proc has no backing device, so there is no label and the output is cleared.
  EXPECT_FALSE(GetVolumeInformation("/proc", lLabel));
  EXPECT_EQ(lLabel, "");
  EXPECT_FALSE(GetVolumeInformation("/proc/velmora-missing/deeper", lLabel)); // its nearest parent is /proc
  EXPECT_FALSE(GetVolumeInformation("", lLabel));
}

struct TMountCase {
  const char* Name;
  const char* MountInfo;
  // Major and Minor are the device numbers searched for, matching the "major:minor" third field of
  // a mountinfo line.
  unsigned Major;
  unsigned Minor;
  const char* Source;

  // The case's name in place of its bytes in test listings.
  friend void PrintTo(const TMountCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }
};

class MountSourceTest : public testing::TestWithParam<TMountCase> {};

TEST_P(MountSourceTest, FindsTheDeviceOfTheFileSystem)
{
  // makedev combines the two numbers into the dev_t that MountSourceOf compares with each line.
  EXPECT_EQ(MountSourceOf(GetParam().MountInfo, makedev(GetParam().Major, GetParam().Minor)), GetParam().Source);
}

// The source is the field after the "-" separator and the file-system type, however many optional
// fields come first, and octal escapes like \040 become a blank. A source such as "proc", a
// different minor number, a missing separator, a line cut before the source and empty text all
// give "".
INSTANTIATE_TEST_SUITE_P(
    Cases, MountSourceTest,
    testing::Values(TMountCase{"Btrfs",
                               "22 1 0:21 / / rw,relatime shared:1 - btrfs /dev/nvme0n1p3 rw,subvol=/root\n"
                               "23 22 0:22 / /proc rw - proc proc rw\n",
                               0, 21, "/dev/nvme0n1p3"},
                    TMountCase{"NoOptionalFields", "36 35 98:0 /mnt1 /mnt2 rw,noatime - ext3 /dev/root rw", 98, 0,
                               "/dev/root"},
                    TMountCase{"SeveralOptionalFields", "36 35 8:2 / /data rw shared:7 master:1 - ext4 /dev/sda2 rw\n",
                               8, 2, "/dev/sda2"},
                    TMountCase{"EscapedBlank", "40 22 8:17 / /media/usb\\040stick rw - vfat /dev/disk\\040a rw\n", 8,
                               17, "/dev/disk a"},
                    TMountCase{"NotADevice", "23 22 0:22 / /proc rw - proc proc rw\n", 0, 22, ""},
                    TMountCase{"OtherNumber", "36 35 98:0 / /mnt rw - ext3 /dev/root rw\n", 98, 1, ""},
                    TMountCase{"MissingSeparator", "36 35 98:0 / /mnt rw ext3 /dev/root rw\n", 98, 0, ""},
                    TMountCase{"CutLine", "36 35 98:0 / /mnt rw - ext3", 98, 0, ""}, TMountCase{"Empty", "", 0, 0, ""}),
    [](const testing::TestParamInfo<TMountCase>& AInfo) { return AInfo.param.Name; });

} // namespace
