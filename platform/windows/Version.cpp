/*
 * Reads a version block from a named ELF section. ReadVersionSection opens the file, requires a
 * regular ELF file, finds the section by name and copies its raw bytes. GetFileVersionInfoSize and
 * GetFileVersionInfo each call it, so ReadFixedFileInfo reads the file twice before VerQueryValue
 * decodes the bytes into VS_FIXEDFILEINFO. Each failure yields 0, false or an empty optional
 * rather than an exception. libelf's version check runs once, on first use.
 */
#include "platform/windows/Version.h"

#include "platform/rtl/Owned.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A version section is a few dozen bytes; a header that claims more is malformed.
constexpr std::size_t cMaxSectionSize = 64 * 1024;

// A file descriptor, closed when the owner goes.
class TFileHandle {
public:
  explicit TFileHandle(int AHandle) : FHandle(AHandle) {}
  ~TFileHandle()
  {
    // A negative value means the open failed, so there is nothing to close.
    if (FHandle >= 0)
      ::close(FHandle);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;

  int Get() const { return FHandle; }

private:
  int FHandle;
};

using TElfHandle = TOwned<Elf, elf_end>;

bool LibElfReady()
{
  // elf_version must succeed before any other libelf call; the static keeps its answer, so the
  // check runs only once.
  static const bool lReady = elf_version(EV_CURRENT) != EV_NONE;
  return lReady;
}

// Reading must not change the last-access time that callers report, so O_NOATIME is asked for; only
// the file's owner (or a privileged process) may, so anyone else reads without it. O_NONBLOCK keeps a
// FIFO from blocking the open.
int OpenForReading(const std::string& AFileName)
{
  constexpr int cFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  const int lFile = ::open(AFileName.c_str(), cFlags | O_NOATIME);
  // The open is retried without O_NOATIME only on EPERM; any other error returns the negative
  // result as it is.
  return lFile < 0 && errno == EPERM ? ::open(AFileName.c_str(), cFlags) : lFile;
}

// Only regular files are read.
bool IsRegularFile(int AFile)
{
  struct stat lStat {};
  return ::fstat(AFile, &lStat) == 0 && S_ISREG(lStat.st_mode);
}

Elf_Scn* FindSection(Elf* AElf, const char* AName)
{
  std::size_t lNames = 0;
  // lNames indexes the section-name string table; without it, no section name can be compared.
  if (elf_getshdrstrndx(AElf, &lNames) != 0)
    return nullptr;
  for (Elf_Scn* lSection = elf_nextscn(AElf, nullptr); lSection; lSection = elf_nextscn(AElf, lSection)) {
    GElf_Shdr lHeader;
    // An unreadable section header ends the search as not found, rather than skipping to the next
    // section.
    if (!gelf_getshdr(lSection, &lHeader))
      return nullptr;
    // elf_strptr gives null for an offset outside the table, and such a section never matches.
    const char* lName = elf_strptr(AElf, lNames, lHeader.sh_name);
    if (lName && std::strcmp(lName, AName) == 0)
      return lSection;
  }
  return nullptr;
}

std::optional<TBytes> SectionBytes(Elf_Scn* ASection)
{
  GElf_Shdr lHeader;
  // An SHT_NOBITS section has no bytes in the file. The size limit is checked on the header before
  // reading and again on the data.
  if (!gelf_getshdr(ASection, &lHeader) || lHeader.sh_type == SHT_NOBITS || lHeader.sh_size > cMaxSectionSize)
    return std::nullopt;
  // libelf checks that the section lies inside the file.
  Elf_Data* lData = elf_rawdata(ASection, nullptr);
  // A non-zero size with a null buffer is rejected. A size of 0 yields an empty TBytes, which
  // GetFileVersionInfo treats as no information.
  if (!lData || (lData->d_size > 0 && !lData->d_buf) || lData->d_size > cMaxSectionSize)
    return std::nullopt;
  const auto* lBytes = static_cast<const std::uint8_t*>(lData->d_buf);
  return TBytes(lBytes, lBytes + lData->d_size);
}

std::optional<TBytes> ReadVersionSection(const std::string& AFileName)
{
  if (!LibElfReady())
    return std::nullopt;
  const TFileHandle lFile(OpenForReading(AFileName));
  if (lFile.Get() < 0 || !IsRegularFile(lFile.Get()))
    return std::nullopt;
  const TElfHandle lElf(elf_begin(lFile.Get(), ELF_C_READ, nullptr));
  if (!lElf || elf_kind(lElf.get()) != ELF_K_ELF)
    return std::nullopt;
  Elf_Scn* lSection = FindSection(lElf.get(), cVersionSectionName);
  if (!lSection)
    return std::nullopt;
  return SectionBytes(lSection);
}

std::uint32_t LittleEndianWord(const TBytes& ABlock, std::size_t AIndex)
{
  const std::size_t lAt = AIndex * 4;
  // Word index to byte offset: index 2 reads bytes 8 to 11, least significant first, so BD 04 EF
  // FE gives 0xFEEF04BD. The caller must ensure the block holds (index+1)*4 bytes.
  return std::uint32_t{ABlock[lAt]} | std::uint32_t{ABlock[lAt + 1]} << 8 | std::uint32_t{ABlock[lAt + 2]} << 16 |
         std::uint32_t{ABlock[lAt + 3]} << 24;
}

} // namespace

std::uint32_t GetFileVersionInfoSize(const std::string& AFileName)
{
  const std::optional<TBytes> lSection = ReadVersionSection(AFileName);
  // The section is at most cMaxSectionSize bytes, so the size fits the 32-bit result.
  return lSection ? static_cast<std::uint32_t>(lSection->size()) : 0;
}

bool GetFileVersionInfo(const std::string& AFileName, TBytes& AData)
{
  const std::optional<TBytes> lSection = ReadVersionSection(AFileName);
  // A section larger than AData fails; a smaller one fills only the front of AData.
  if (!lSection || lSection->empty() || lSection->size() > AData.size())
    return false;
  std::copy(lSection->begin(), lSection->end(), AData.begin());
  return true;
}

bool VerQueryValue(const TBytes& ABlock, const std::string& ASubBlock, VS_FIXEDFILEINFO& AInfo)
{
  // A block of at least cFixedFileInfoSize bytes holds all thirteen words read below.
  if (ASubBlock != "\\" || ABlock.size() < cFixedFileInfoSize || LittleEndianWord(ABlock, 0) != VS_FFI_SIGNATURE)
    return false;
  std::uint32_t* const lFields[] = {&AInfo.dwSignature,     &AInfo.dwStrucVersion,     &AInfo.dwFileVersionMS,
                                    &AInfo.dwFileVersionLS, &AInfo.dwProductVersionMS, &AInfo.dwProductVersionLS,
                                    &AInfo.dwFileFlagsMask, &AInfo.dwFileFlags,        &AInfo.dwFileOS,
                                    &AInfo.dwFileType,      &AInfo.dwFileSubtype,      &AInfo.dwFileDateMS,
                                    &AInfo.dwFileDateLS};
  // The field order matches the order of the words in the block, so dwSignature takes word 0.
  for (std::size_t lIndex = 0; lIndex < std::size(lFields); ++lIndex)
    *lFields[lIndex] = LittleEndianWord(ABlock, lIndex);
  return true;
}

std::optional<VS_FIXEDFILEINFO> ReadFixedFileInfo(const std::string& AFileName)
{
  const std::uint32_t lSize = GetFileVersionInfoSize(AFileName);
  if (lSize == 0)
    return std::nullopt;
  // The block has exactly the size found by the first read; if the section has grown by the second
  // read, GetFileVersionInfo fails.
  TBytes lBlock(lSize);
  VS_FIXEDFILEINFO lInfo;
  if (!GetFileVersionInfo(AFileName, lBlock) || !VerQueryValue(lBlock, "\\", lInfo))
    return std::nullopt;
  return lInfo;
}
