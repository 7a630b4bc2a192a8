/*
 * Creates a unique directory under the system temporary path with mkdtemp, removes it recursively
 * on destruction while ignoring errors, and writes files into it in binary mode.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

TTempDir::TTempDir()
{
  std::string lTemplate = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
  // template.
  std::vector<char> lName(lTemplate.begin(), lTemplate.end());
  lName.push_back('\0');
  if (!::mkdtemp(lName.data()))
    throw std::runtime_error("Cannot create a temporary directory from " + lTemplate);
  FPath = lName.data();
}

TTempDir::~TTempDir()
{
  std::error_code lIgnored;
  std::filesystem::remove_all(FPath, lIgnored);
}

std::string TTempDir::WriteFile(const std::string& AName, const std::string& AContent) const
{
  const std::string lPath = File(AName);
  std::ofstream lFile(lPath, std::ios::binary);
  lFile << AContent;
  // A failed open or a failed write leaves the stream failed, so the flush result covers both.
  if (!lFile.flush())
    throw std::runtime_error("Cannot write " + lPath);
  return lPath;
}
