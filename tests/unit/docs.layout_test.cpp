// The maintainer's map (docs/layout.md) names every folder of the tree, and its layering table says which
// folders the code of each folder may include. A folder without a line, or an include that the table does
// not allow, fails here, so the map cannot drift from the code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Folder -> the other folders its code may include.
using TLayering = std::map<std::string, std::set<std::string>>;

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

// The folders of the code: those of the build but tests/ and platform/, and each folder of platform/.
std::vector<std::string> CodeFolders()
{
  std::vector<std::string> lFolders;
  for (const std::string& lFolder : Subdirectories("CMakeLists.txt", ""))
    if (lFolder != "tests" && lFolder != "platform")
      lFolders.push_back(lFolder);
  for (const std::string& lFolder : Subdirectories("platform/CMakeLists.txt", "platform/"))
    lFolders.push_back(lFolder);
  return lFolders;
}

// The folders directly inside AFolder on disk, as "AFolder/name".
std::vector<std::string> FoldersIn(const std::string& AFolder)
{
  std::vector<std::string> lFolders;
  for (const auto& lEntry : std::filesystem::directory_iterator(std::string(VELMORA_SOURCE_DIR) + "/" + AFolder))
    if (lEntry.is_directory())
      lFolders.push_back(AFolder + "/" + lEntry.path().filename().string());
  return lFolders;
}

// The folder a path of the tree lies in: "platform/xdata" for "platform/xdata/XDataClient.h", "ORM" for
// "ORM/ORM.Func.AES.h"; empty for a name without a folder (a generated header).
std::string FolderOf(const std::string& APath)
{
  const std::size_t lFirst = APath.find('/');
  if (lFirst == std::string::npos)
    return "";
  const std::size_t lSecond = APath.find('/', lFirst + 1);
  if (APath.compare(0, lFirst, "platform") != 0 || lSecond == std::string::npos)
    return APath.substr(0, lFirst);
  return APath.substr(0, lSecond);
}

// The folders of one side of a layering line: "ORM/, platform/{curl, rtl} (remark)" gives "ORM",
// "platform/curl" and "platform/rtl".
std::vector<std::string> FolderList(const std::string& AText)
{
  const std::string lPlain = std::regex_replace(AText, std::regex(R"(\([^)]*\))"), "");
  const std::regex lItem(R"(([\w/]*)\{([^}]*)\}|[\w/]+)");
  const std::regex lName(R"(\w+)");
  std::vector<std::string> lFolders;
  for (auto lMatch = std::sregex_iterator(lPlain.begin(), lPlain.end(), lItem); lMatch != std::sregex_iterator();
       ++lMatch) {
    if (!(*lMatch)[2].matched) {
      std::string lFolder = (*lMatch)[0].str();
      lFolders.push_back(lFolder.ends_with('/') ? lFolder.substr(0, lFolder.size() - 1) : lFolder);
      continue;
    }
    const std::string lGroup = (*lMatch)[2].str();
    for (auto lMember = std::sregex_iterator(lGroup.begin(), lGroup.end(), lName); lMember != std::sregex_iterator();
         ++lMember)
      lFolders.push_back((*lMatch)[1].str() + lMember->str());
  }
  return lFolders;
}

// The code block under "## Layering", one "folders -> folders" a line.
TLayering ReadLayering(const std::string& AMap)
{
  const std::size_t lHeading = AMap.find("\n## Layering\n");
  const std::size_t lOpen = AMap.find("\n```", lHeading);
  const std::size_t lClose = AMap.find("\n```", lOpen + 1);
  if (lHeading == std::string::npos || lOpen == std::string::npos || lClose == std::string::npos)
    return {};
  std::istringstream lBlock(AMap.substr(lOpen + 4, lClose - lOpen - 4));
  TLayering lLayering;
  std::string lLine;
  while (std::getline(lBlock, lLine)) {
    const std::size_t lArrow = lLine.find("->");
    if (lArrow == std::string::npos)
      continue;
    const std::vector<std::string> lAllowed = FolderList(lLine.substr(lArrow + 2));
    for (const std::string& lFolder : FolderList(lLine.substr(0, lArrow)))
      lLayering[lFolder].insert(lAllowed.begin(), lAllowed.end());
  }
  return lLayering;
}

// Every .h and .cpp file of the code, as a path from the source folder.
std::vector<std::string> CodeFiles()
{
  const std::filesystem::path lSource(VELMORA_SOURCE_DIR);
  std::vector<std::string> lFiles;
  for (const char* lRoot : {"RTL", "ORM", "app", "platform"})
    for (const auto& lEntry : std::filesystem::recursive_directory_iterator(lSource / lRoot))
      if (lEntry.is_regular_file() && (lEntry.path().extension() == ".h" || lEntry.path().extension() == ".cpp"))
        lFiles.push_back(lEntry.path().lexically_relative(lSource).generic_string());
  return lFiles;
}

TEST(LayoutMap, NamesEveryFolder)
{
  const std::string lMap = ReadSource("docs/layout.md");
  ASSERT_FALSE(lMap.empty());
  std::vector<std::string> lFolders = Subdirectories("CMakeLists.txt", "");
  const std::vector<std::string> lPlatform = Subdirectories("platform/CMakeLists.txt", "platform/");
  ASSERT_GE(lFolders.size(), 5u);
  ASSERT_GE(lPlatform.size(), 9u);
  lFolders.insert(lFolders.end(), lPlatform.begin(), lPlatform.end());
  for (const char* lTests : {"tests", "tests/bench"})
    for (const std::string& lFolder : FoldersIn(lTests))
      lFolders.push_back(lFolder);
  lFolders.insert(lFolders.end(), {"docs", "scripts", "cmake", ".ci"});
  for (const std::string& lFolder : lFolders)
    EXPECT_NE(lMap.find("`" + lFolder + "/`"), std::string::npos) << lFolder << "/ is missing from docs/layout.md";
}

TEST(LayoutMap, LayeringHasALineForEveryFolderOfTheCode)
{
  const TLayering lLayering = ReadLayering(ReadSource("docs/layout.md"));
  ASSERT_FALSE(lLayering.empty()) << "docs/layout.md has no code block under \"## Layering\"";
  for (const std::string& lFolder : CodeFolders())
    EXPECT_TRUE(lLayering.contains(lFolder)) << lFolder << "/ has no line in the layering of docs/layout.md";
}

TEST(LayoutMap, LayeringAllowsEveryInclude)
{
  const TLayering lLayering = ReadLayering(ReadSource("docs/layout.md"));
  ASSERT_FALSE(lLayering.empty()) << "docs/layout.md has no code block under \"## Layering\"";
  const std::vector<std::string> lFiles = CodeFiles();
  ASSERT_GE(lFiles.size(), 100u);
  const std::regex lInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  for (const std::string& lFile : lFiles) {
    const std::string lFrom = FolderOf(lFile);
    const auto lRow = lLayering.find(lFrom);
    std::istringstream lText(ReadSource(lFile));
    std::string lLine;
    for (int lNumber = 1; std::getline(lText, lLine); ++lNumber) {
      std::smatch lMatch;
      if (!std::regex_search(lLine, lMatch, lInclude))
        continue;
      const std::string lTo = FolderOf(lMatch[1].str());
      if (lTo.empty() || lTo == lFrom || (lRow != lLayering.end() && lRow->second.contains(lTo)))
        continue;
      ADD_FAILURE() << lFile << ":" << lNumber << ": #include \"" << lMatch[1].str()
                    << "\" runs against the layering of docs/layout.md, which does not let " << lFrom << "/ include "
                    << lTo << "/";
    }
  }
}

} // namespace
