#include "RTL/RTL.Func.Proxy.h"

#include <vector>

namespace {

// Reads a quoted piece starting at the opening mark; returns the position after the closing mark
// (or the end of the text when the mark is missing). A doubled mark inside stands for one.
std::size_t ReadQuoted(const std::string& AText, std::size_t APos, std::string& APiece)
{
  std::size_t lPos = APos + 1;
  while (lPos < AText.size()) {
    if (AText[lPos] != '"') {
      APiece += AText[lPos++];
    } else if (lPos + 1 < AText.size() && AText[lPos + 1] == '"') {
      APiece += '"';
      lPos += 2;
    } else {
      return lPos + 1;
    }
  }
  return lPos;
}

std::vector<std::string> SplitAtColons(const std::string& AText)
{
  std::vector<std::string> lPieces;
  std::size_t lPos = 0;
  while (lPos < AText.size()) {
    std::string lPiece;
    if (AText[lPos] == '"') {
      lPos = ReadQuoted(AText, lPos, lPiece);
      if (lPos < AText.size() && AText[lPos] != ':') {
        // Characters after the closing mark form a piece of their own.
        lPieces.push_back(lPiece);
        lPiece.clear();
      }
    }
    while (lPos < AText.size() && AText[lPos] != ':')
      lPiece += AText[lPos++];
    lPieces.push_back(lPiece);
    if (lPos < AText.size()) {
      ++lPos; // the colon
      if (lPos == AText.size())
        lPieces.emplace_back(); // a trailing colon adds one empty piece
    }
  }
  return lPieces;
}

} // namespace

void SplitProxy(const std::string& AProxy, std::string& AHost, std::string& APort)
{
  AHost.clear();
  APort.clear();
  const std::vector<std::string> lPieces = SplitAtColons(AProxy);
  if (!lPieces.empty())
    AHost = lPieces[0];
  if (lPieces.size() >= 2)
    APort = lPieces[1];
}
