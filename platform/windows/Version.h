#pragma once
// The version resource of an executable. The build writes it into an ELF section ".fileversion"
// (cmake/FileVersion.cmake): the root block VS_FIXEDFILEINFO, thirteen little-endian 32-bit words.
// GetFileVersionInfoSize, GetFileVersionInfo and VerQueryValue read it back, in the steps the build-flag
// and version queries take.
// A file that is missing, not ELF, without the section, or with a truncated or malformed section has
// no version information; nothing here raises.

#include "platform/rtl/Types.h"

#include <cstdint>
#include <optional>
#include <string>

inline constexpr std::uint32_t VS_FFI_SIGNATURE = 0xFEEF04BD;
inline constexpr std::uint32_t VS_FFI_STRUCVERSION = 0x00010000;
inline constexpr std::uint32_t VS_FF_DEBUG = 0x1;
inline constexpr std::uint32_t VS_FF_PRERELEASE = 0x2;

inline constexpr char cVersionSectionName[] = ".fileversion";

struct VS_FIXEDFILEINFO {
  std::uint32_t dwSignature = 0;
  std::uint32_t dwStrucVersion = 0;
  std::uint32_t dwFileVersionMS = 0;
  std::uint32_t dwFileVersionLS = 0;
  std::uint32_t dwProductVersionMS = 0;
  std::uint32_t dwProductVersionLS = 0;
  std::uint32_t dwFileFlagsMask = 0;
  std::uint32_t dwFileFlags = 0;
  std::uint32_t dwFileOS = 0;
  std::uint32_t dwFileType = 0;
  std::uint32_t dwFileSubtype = 0;
  std::uint32_t dwFileDateMS = 0;
  std::uint32_t dwFileDateLS = 0;
};

// Bytes of the root block in the section.
inline constexpr std::uint32_t cFixedFileInfoSize = 13 * 4;

// The size of the file's version information, 0 when it has none.
std::uint32_t GetFileVersionInfoSize(const std::string& AFileName);

// Reads the file's version information into AData, which holds the size that GetFileVersionInfoSize
// gave (a smaller block fails). The file is opened with O_NOATIME where the kernel allows it, so that
// the query does not change the file's last-access time.
bool GetFileVersionInfo(const std::string& AFileName, TBytes& AData);

// Finds a value in a version information block; only the root block "\" exists. Fails for a block
// too short for it or without the signature.
bool VerQueryValue(const TBytes& ABlock, const std::string& ASubBlock, VS_FIXEDFILEINFO& AInfo);

// The root block of the file's version resource, read through the three calls above; none when the
// file has no readable version information.
std::optional<VS_FIXEDFILEINFO> ReadFixedFileInfo(const std::string& AFileName);
