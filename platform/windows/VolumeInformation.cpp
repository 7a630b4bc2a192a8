/*
 * Finds the label of the file system that holds a path. The path, or its nearest existing parent,
 * is stat'ed for its device number. That number is mapped to a device name through libblkid, or
 * failing that through the mount source in /proc/self/mountinfo. The device's superblock is then
 * probed for LABEL, with libblkid's cache as the fallback when the device may not be opened.
 * TOwned wrappers release each probe, cache and malloc'd string.
 */
#include "platform/windows/VolumeInformation.h"

#include "platform/rtl/Owned.h"

#include <blkid/blkid.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

using TProbe = TOwned<blkid_struct_probe, blkid_free_probe>;
using TCache = TOwned<blkid_struct_cache, blkid_put_cache>;
using TMallocText = TOwned<char, std::free>;

bool ProbeLabel(blkid_probe AProbe, std::string& ALabel)
{
  // Only superblock probing with the label flag is on, so the probe asks for LABEL and no other
  // tags.
  blkid_probe_enable_superblocks(AProbe, 1);
  blkid_probe_set_superblocks_flags(AProbe, BLKID_SUBLKS_LABEL);
  // Any non-zero result, whether nothing found or an error, counts as no file system there.
  if (blkid_do_safeprobe(AProbe) != 0)
    return false;
  const char* lLabel = nullptr;
  // A file system without a label still returns true, with an empty label.
  ALabel = blkid_probe_lookup_value(AProbe, "LABEL", &lLabel, nullptr) == 0 && lLabel ? lLabel : "";
  return true;
}

// What libblkid last found on the device, for a process that may not read the device itself.
bool CachedLabel(const std::string& ADeviceName, std::string& ALabel)
{
  blkid_cache lRaw = nullptr;
  if (blkid_get_cache(&lRaw, nullptr) != 0)
    return false;
  const TCache lCache(lRaw);
  // A device with no entry in the cache gives false.
  if (!blkid_get_dev(lCache.get(), ADeviceName.c_str(), BLKID_DEV_NORMAL))
    return false;
  const TMallocText lLabel(blkid_get_tag_value(lCache.get(), "LABEL", ADeviceName.c_str()));
  ALabel = lLabel ? lLabel.get() : "";
  return true;
}

// The path itself, or its nearest parent that exists.
bool StatOfNearestExisting(const std::string& APath, struct stat& AStat)
{
  std::error_code lError;
  std::filesystem::path lPath = std::filesystem::absolute(APath, lError);
  if (lError)
    return false;
  while (::stat(lPath.c_str(), &AStat) != 0) {
    // Only a missing component walks upward, so EACCES and similar errors fail at once. At the
    // root, parent_path equals the path itself, which ends the loop: "/a/b/c" goes to "/a/b", then
    // "/a", then "/".
    if ((errno != ENOENT && errno != ENOTDIR) || lPath == lPath.parent_path())
      return false;
    lPath = lPath.parent_path();
  }
  return true;
}

std::string DeviceOf(dev_t ADevice)
{
  // A null name from libblkid, as for a btrfs anonymous number, falls through to mountinfo.
  if (const TMallocText lName{blkid_devno_to_devname(ADevice)})
    return lName.get();
  std::ifstream lFile("/proc/self/mountinfo");
  std::ostringstream lText;
  lText << lFile.rdbuf();
  return MountSourceOf(lText.str(), ADevice);
}

// mountinfo escapes blanks, tabs, newlines and backslashes in paths as \ooo.
std::string Unescape(std::string_view AText)
{
  std::string lResult;
  for (std::size_t lPos = 0; lPos < AText.size(); ++lPos) {
    // Three octal digits must follow the backslash; otherwise it is copied as it stands.
    if (AText[lPos] == '\\' && lPos + 3 < AText.size() &&
        AText.substr(lPos + 1, 3).find_first_not_of("01234567") == std::string_view::npos) {
      // "\040" gives 0*64+4*8+0 = 32, a blank.
      lResult +=
          static_cast<char>((AText[lPos + 1] - '0') * 64 + (AText[lPos + 2] - '0') * 8 + (AText[lPos + 3] - '0'));
      lPos += 3;
    } else {
      lResult += AText[lPos];
    }
  }
  return lResult;
}

std::vector<std::string_view> Fields(std::string_view ALine)
{
  std::vector<std::string_view> lFields;
  std::size_t lPos = 0;
  while (lPos < ALine.size()) {
    // Splits on single spaces, skipping runs of them; mountinfo escapes any blank inside a field.
    const std::size_t lStart = ALine.find_first_not_of(' ', lPos);
    if (lStart == std::string_view::npos)
      break;
    const std::size_t lEnd = std::min(ALine.find(' ', lStart), ALine.size());
    lFields.push_back(ALine.substr(lStart, lEnd - lStart));
    lPos = lEnd;
  }
  return lFields;
}

// "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": the device number is the third
// field, the source the second after the "-" that ends the optional fields.
std::string SourceOfLine(std::string_view ALine, dev_t ADevice)
{
  const std::vector<std::string_view> lFields = Fields(ALine);
  // For major 8, minor 2 this is "8:2".
  const std::string lNumber = std::to_string(major(ADevice)) + ":" + std::to_string(minor(ADevice));
  if (lFields.size() < 3 || lFields[2] != lNumber)
    return {};
  // The loop starts past the id, parent id and number fields. "lIndex + 2 < size" guarantees the
  // source field exists after the "-".
  for (std::size_t lIndex = 3; lIndex + 2 < lFields.size(); ++lIndex)
    if (lFields[lIndex] == "-") {
      std::string lSource = Unescape(lFields[lIndex + 2]);
      // Sources such as "tmpfs" or "none" are not device paths and give an empty result.
      return lSource.starts_with("/dev/") ? lSource : std::string();
    }
  return {};
}

} // namespace

std::string MountSourceOf(std::string_view AMountInfo, dev_t ADevice)
{
  std::size_t lPos = 0;
  while (lPos < AMountInfo.size()) {
    // The last line may lack a newline; the first matching line wins.
    std::size_t lEnd = AMountInfo.find('\n', lPos);
    if (lEnd == std::string_view::npos)
      lEnd = AMountInfo.size();
    std::string lSource = SourceOfLine(AMountInfo.substr(lPos, lEnd - lPos), ADevice);
    if (!lSource.empty())
      return lSource;
    lPos = lEnd + 1;
  }
  return {};
}

bool ReadVolumeLabel(const std::string& ADeviceName, std::string& ALabel)
{
  ALabel.clear();
  const TProbe lProbe(blkid_new_probe_from_filename(ADeviceName.c_str()));
  if (lProbe)
    return ProbeLabel(lProbe.get(), ALabel);
  // Falls back to the cache only when the probe could not be created and errno is EACCES or EPERM.
  return (errno == EACCES || errno == EPERM) && CachedLabel(ADeviceName, ALabel);
}

bool GetVolumeInformation(const std::string& ARootPathName, std::string& AVolumeName)
{
  AVolumeName.clear();
  struct stat lStat {};
  // An empty path is refused before any file-system call.
  if (ARootPathName.empty() || !StatOfNearestExisting(ARootPathName, lStat))
    return false;
  const std::string lDevice = DeviceOf(lStat.st_dev);
  return !lDevice.empty() && ReadVolumeLabel(lDevice, AVolumeName);
}
