#pragma once
// What a folder holds, for tests that check that nothing was left behind.

#include <string>
#include <vector>

// Every file and folder below AFolder (hidden ones too), as paths relative to it, sorted; empty for a folder
// that does not exist.
std::vector<std::string> FolderContents(const std::string& AFolder);
