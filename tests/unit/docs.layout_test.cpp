// The maintainer's map (docs/layout.md) names every folder that the build is made of, so a folder added to
// the build without a line in the map fails here.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadSource(const std::string& APath)
{
  std::ifstream lFile(std::string(VELMORA_SOURCE_DIR) + "/" + APath);
  std::ostringstream lText;
  lText << lFile.rdbuf();
  return lText.str();
}

// The folders that AList adds to the build, as ANamePrefix followed by each name.
std::vector<std::string> Subdirectories(const std::string& AList, const std::string& ANamePrefix)
{
  const std::string lText = ReadSource(AList);
  const std::regex lCall(R"(add_subdirectory\((\w+)\))");
  std::vector<std::string> lFolders;
  for (auto lMatch = std::sregex_iterator(lText.begin(), lText.end(), lCall); lMatch != std::sregex_iterator();
       ++lMatch)
    lFolders.push_back(ANamePrefix + (*lMatch)[1].str());
  return lFolders;
}

TEST(LayoutMap, NamesEveryFolderOfTheBuild)
{
  const std::string lMap = ReadSource("docs/layout.md");
  ASSERT_FALSE(lMap.empty());
  std::vector<std::string> lFolders = Subdirectories("CMakeLists.txt", "");
  const std::vector<std::string> lPlatform = Subdirectories("platform/CMakeLists.txt", "platform/");
  ASSERT_GE(lFolders.size(), 5u);
  ASSERT_GE(lPlatform.size(), 9u);
  lFolders.insert(lFolders.end(), lPlatform.begin(), lPlatform.end());
  lFolders.insert(lFolders.end(), {"docs", "scripts", "cmake"});
  for (const std::string& lFolder : lFolders)
    EXPECT_NE(lMap.find("`" + lFolder + "/`"), std::string::npos) << lFolder << "/ is missing from docs/layout.md";
}

} // namespace
