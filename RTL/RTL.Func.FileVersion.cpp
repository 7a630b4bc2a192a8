/*
 * Parses dotted version texts into TFileVersionRec, and compares and prints the records.
 * FromString turns a text of blanks only into the empty record. Otherwise TDelimitedReader walks
 * the text once, left to right, and the first four items it yields become the numbers. Equal and
 * GreaterThan compare the four numbers most significant first, and ToString writes them back with
 * points.
 */
#include "RTL/RTL.Func.FileVersion.h"

#include "platform/rtl/SysUtils.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

// Characters 1 to 32 are skipped around items; character 0 ends the text, as it would a C string.
bool IsSkipped(char AChar)
{
  const auto lCode = static_cast<unsigned char>(AChar);
  return lCode >= 1 && lCode <= 32;
}

bool EndsItem(char AChar)
{
  // Without the unsigned cast, a byte of 128 or more would be negative and end the item; this way
  // it stays inside the item.
  return static_cast<unsigned char>(AChar) <= 32 || AChar == '.';
}

class TDelimitedReader {
public:
  // FEnd is the first zero's position, or npos when there is none, so AtEnd stops at whichever
  // comes first. FText is a reference, so AText must outlive the reader.
  explicit TDelimitedReader(const std::string& AText) : FText(AText), FEnd(AText.find('\0')) {}

  std::vector<std::string> Items()
  {
    std::vector<std::string> lItems;
    SkipBlanks();
    while (!AtEnd()) {
      // Example: ' 1..2 .3.' gives '1', '', '2', '3', ''. PlainItem returns '' at the second
      // point, and the final point adds one empty item. Characters right after a closing mark
      // become an item of their own, so '"1"x' gives '1' and 'x'.
      lItems.push_back(FText[FPos] == '"' ? QuotedItem() : PlainItem());
      SkipBlanks();
      if (!AtEnd() && FText[FPos] == '.') {
        ++FPos;
        if (AtEnd())
          lItems.emplace_back(); // a point as the last character adds one empty item
        SkipBlanks();
      }
    }
    return lItems;
  }

private:
  bool AtEnd() const { return FPos >= FText.size() || FPos >= FEnd; }

  void SkipBlanks()
  {
    while (!AtEnd() && IsSkipped(FText[FPos]))
      ++FPos;
  }

  std::string PlainItem()
  {
    const std::size_t lStart = FPos;
    while (!AtEnd() && !EndsItem(FText[FPos]))
      ++FPos;
    return FText.substr(lStart, FPos - lStart);
  }

  // Runs to the closing mark (or the end of the text); a doubled mark stands for one.
  std::string QuotedItem()
  {
    std::string lItem;
    ++FPos;
    while (!AtEnd()) {
      const char lChar = FText[FPos++];
      if (lChar != '"') {
        lItem += lChar;
      } else if (!AtEnd() && FText[FPos] == '"') {
        lItem += '"';
        ++FPos;
      } else {
        // A single mark ends the item; a mark as the text's last character ends up here too.
        // Example: '"a""b"' gives a"b.
        break;
      }
    }
    return lItem;
  }

  const std::string& FText;
  const std::size_t FEnd;
  std::size_t FPos = 0;
};

// Byte 0 counts as blank here, so a text of zeros and spaces also gives the empty record.
bool IsBlankText(const std::string& AText)
{
  for (const char lChar : AText)
    if (static_cast<unsigned char>(lChar) > 32)
      return false;
  return true;
}

} // namespace

TFileVersionRec::TFileVersionRec(bool /*AEmpty*/) {}

TFileVersionRec::TFileVersionRec(std::uint16_t AFileVersionMSHi, std::uint16_t AFileVersionMSLo,
                                 std::uint16_t AFileVersionLSHi, std::uint16_t AFileVersionLSLo)
    : FEmpty(false), FFileVersionLSHi(AFileVersionLSHi), FFileVersionLSLo(AFileVersionLSLo),
      FFileVersionMSHi(AFileVersionMSHi), FFileVersionMSLo(AFileVersionMSLo)
{
}

TFileVersionRec::TFileVersionRec(const std::string& AValue) : TFileVersionRec(FromString(AValue)) {}

// A null pointer reads as the empty text and so gives the empty record.
TFileVersionRec::TFileVersionRec(const char* AValue) : TFileVersionRec(FromString(AValue ? AValue : "")) {}

TFileVersionRec TFileVersionRec::Create(bool AEmpty)
{
  return TFileVersionRec(AEmpty);
}

TFileVersionRec TFileVersionRec::Create(std::uint16_t AFileVersionMSHi, std::uint16_t AFileVersionMSLo,
                                        std::uint16_t AFileVersionLSHi, std::uint16_t AFileVersionLSLo)
{
  return TFileVersionRec(AFileVersionMSHi, AFileVersionMSLo, AFileVersionLSHi, AFileVersionLSLo);
}

TFileVersionRec TFileVersionRec::FromString(const std::string& AValue)
{
  // '0' is not blank, so it gives the non-empty record 0.0.0.0.
  if (IsBlankText(AValue))
    return Create(true);
  const std::vector<std::string> lItems = TDelimitedReader(AValue).Items();
  std::array<std::uint16_t, 4> lNumbers{};
  for (std::size_t lIndex = 0; lIndex < lNumbers.size() && lIndex < lItems.size(); ++lIndex)
    lNumbers[lIndex] = static_cast<std::uint16_t>(StrToIntDef(lItems[lIndex], 0)); // the low 16 bits
  return Create(lNumbers[0], lNumbers[1], lNumbers[2], lNumbers[3]);
}

bool TFileVersionRec::Equal(const TFileVersionRec& AValue) const
{
  return FFileVersionMSHi == AValue.FFileVersionMSHi && FFileVersionMSLo == AValue.FFileVersionMSLo &&
         FFileVersionLSHi == AValue.FFileVersionLSHi && FFileVersionLSLo == AValue.FFileVersionLSLo;
}

bool TFileVersionRec::GreaterThan(const TFileVersionRec& AValue) const
{
  if (FEmpty)
    return false;
  const std::array lMine{FFileVersionMSHi, FFileVersionMSLo, FFileVersionLSHi, FFileVersionLSLo};
  const std::array lOther{AValue.FFileVersionMSHi, AValue.FFileVersionMSLo, AValue.FFileVersionLSHi,
                          AValue.FFileVersionLSLo};
  return lMine > lOther;
}

std::string TFileVersionRec::ToString() const
{
  if (FEmpty)
    return {};
  // The longest output, 65535.65535.65535.65535, takes 23 characters plus the terminating zero.
  char lText[32];
  std::snprintf(lText, sizeof lText, "%u.%u.%u.%u", unsigned{FFileVersionMSHi}, unsigned{FFileVersionMSLo},
                unsigned{FFileVersionLSHi}, unsigned{FFileVersionLSLo});
  return lText;
}
