/*
 * Lists every entry below a folder, recursively and as relative paths, sorted so that tests can
 * compare lists whatever the directory order.
 */
#include "tests/support/FolderContents.h"

#include <algorithm>
#include <filesystem>

std::vector<std::string> FolderContents(const std::string& AFolder)
{
  std::vector<std::string> lEntries;
  std::error_code lError;
  // With the error_code overloads, a missing folder or a failure midway ends the listing instead
  // of throwing.
  for (auto lEntry = std::filesystem::recursive_directory_iterator(AFolder, lError);
       !lError && lEntry != std::filesystem::recursive_directory_iterator(); lEntry.increment(lError))
    lEntries.push_back(std::filesystem::relative(lEntry->path(), AFolder).string());
  std::sort(lEntries.begin(), lEntries.end());
  return lEntries;
}
