#pragma once
// A fresh directory for the length of a scope, removed with everything in it.

#include <string>

class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::string& Path() const { return FPath; }
  // The path of a name inside the directory.
  std::string File(const std::string& AName) const { return FPath + "/" + AName; }
  // Writes a file of the given content and returns its path.
  std::string WriteFile(const std::string& AName, const std::string& AContent) const;

private:
  std::string FPath;
};
