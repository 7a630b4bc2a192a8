#pragma once
// The volume query, as far as the volume label goes: libblkid reads it from the file system's device.
// Reached only through TSystemFunc::VolumeID, which no call of this program makes; tests reach both.

#include <string>
#include <string_view>
#include <sys/types.h>

// The label of the file system on which ARootPathName lies. Every path names its file system, so the path
// need not be a mount point; a path that does not exist names the file system of its nearest
// existing parent. False when the file system has no block device (tmpfs, overlay, proc) or libblkid
// cannot read it; true with an empty label for a file system without one.
bool GetVolumeInformation(const std::string& ARootPathName, std::string& AVolumeName);

// The label that libblkid finds on a block device or a file-system image; false when it finds no file
// system there. A device this process may not open is looked up in libblkid's cache instead.
bool ReadVolumeLabel(const std::string& ADeviceName, std::string& ALabel);

// The mount source ("/dev/sda2") that a /proc/self/mountinfo text gives for the file system with the
// device number ADevice; empty when no line has it or its source is no device path. For file systems
// whose files carry an anonymous device number (btrfs), which libblkid cannot map to a device.
std::string MountSourceOf(std::string_view AMountInfo, dev_t ADevice);
