#include "platform/rtl/LocalePatterns.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view cCurrencySign = "\u00A4";

// CLDR separates fields and amounts with no-break spaces; the library's layouts and formats use a
// plain space.
bool IsSpace(std::string_view AChar)
{
  return AChar == " " || AChar == "\u00A0" || AChar == "\u202F" || AChar == "\u2009";
}

bool IsAsciiLetter(char AChar)
{
  return (AChar >= 'a' && AChar <= 'z') || (AChar >= 'A' && AChar <= 'Z');
}

std::string_view CharAt(std::string_view AText, std::size_t APos)
{
  return AText.substr(APos, Utf8CharLength(AText, APos));
}

// A run of one pattern letter ("MMMM"), or literal text with CLDR's quoting already removed.
struct TPatternToken {
  char Letter = 0; // 0 for literal text
  std::size_t Count = 0;
  std::string Literal;
};

// Quoted text runs to the next single quote; two single quotes stand for one, inside or outside.
std::size_t ReadQuoted(std::string_view APattern, std::size_t APos, std::string& ALiteral)
{
  if (APos + 1 < APattern.size() && APattern[APos + 1] == '\'') {
    ALiteral += '\'';
    return APos + 2;
  }
  for (++APos; APos < APattern.size(); ++APos) {
    if (APattern[APos] != '\'') {
      ALiteral += APattern[APos];
    } else if (APos + 1 < APattern.size() && APattern[APos + 1] == '\'') {
      ALiteral += '\'';
      ++APos;
    } else {
      return APos + 1;
    }
  }
  return APos;
}

std::vector<TPatternToken> Tokenize(std::string_view APattern)
{
  std::vector<TPatternToken> lTokens;
  auto lLiteral = [&]() -> std::string& {
    if (lTokens.empty() || lTokens.back().Letter != 0)
      lTokens.emplace_back();
    return lTokens.back().Literal;
  };
  for (std::size_t lPos = 0; lPos < APattern.size();) {
    const char lChar = APattern[lPos];
    if (IsAsciiLetter(lChar)) {
      const std::size_t lEnd = std::min(APattern.find_first_not_of(lChar, lPos), APattern.size());
      lTokens.push_back({lChar, lEnd - lPos, {}});
      lPos = lEnd;
    } else if (lChar == '\'') {
      lPos = ReadQuoted(APattern, lPos, lLiteral());
    } else {
      lLiteral() += CharAt(APattern, lPos);
      lPos += Utf8CharLength(APattern, lPos);
    }
  }
  return lTokens;
}

std::string Repeat(std::string_view AText, std::size_t ACount)
{
  std::string lResult;
  for (std::size_t lIndex = 0; lIndex < ACount; ++lIndex)
    lResult += AText;
  return lResult;
}

// The library's letters for one CLDR field; empty for a field the library cannot show.
std::string FieldToFormat(char ALetter, std::size_t ACount)
{
  switch (ALetter) {
  case 'y':
  case 'Y':
  case 'u': return "yyyy";
  case 'M':
  case 'L': return Repeat("M", std::min<std::size_t>(ACount, 4));
  case 'd': return Repeat("d", std::min<std::size_t>(ACount, 2));
  case 'E': return ACount <= 3 ? "ddd" : "dddd";
  case 'c':
  case 'e': return ACount < 3 ? "" : ACount == 3 ? "ddd" : "dddd";
  case 'h':
  case 'H':
  case 'k':
  case 'K': return Repeat("h", std::min<std::size_t>(ACount, 2));
  case 'm': return Repeat("n", std::min<std::size_t>(ACount, 2));
  case 's': return Repeat("s", std::min<std::size_t>(ACount, 2));
  case 'S': return "zzz";
  case 'a':
  case 'b':
  case 'B': return "AMPM";
  default: return "";
  }
}

// The library reads letters as format letters, "/" as the date separator and ":" as the time
// separator, so those stand in double quotes unless they mean the same; a double quote stands in
// single quotes.
std::string LiteralToFormat(std::string_view ALiteral, std::string_view ADateSeparator, std::string_view ATimeSeparator)
{
  std::string lResult;
  bool lQuoted = false;
  auto lSetQuoted = [&](bool AQuoted) {
    if (lQuoted != AQuoted)
      lResult += '"';
    lQuoted = AQuoted;
  };
  for (std::size_t lPos = 0; lPos < ALiteral.size(); lPos += Utf8CharLength(ALiteral, lPos)) {
    const std::string_view lChar = CharAt(ALiteral, lPos);
    if (lChar == "\"") {
      lSetQuoted(false);
      lResult += "'\"'";
      continue;
    }
    const bool lNeedsQuotes = IsAsciiLetter(lChar[0]) || (lChar == "/" && ADateSeparator != "/") ||
                              (lChar == ":" && ATimeSeparator != ":") || lChar == "'";
    lSetQuoted(lNeedsQuotes);
    lResult += IsSpace(lChar) ? std::string_view(" ") : lChar;
  }
  lSetQuoted(false);
  return lResult;
}

std::string TrimSpaces(const std::string& AText)
{
  const std::size_t lFirst = AText.find_first_not_of(' ');
  if (lFirst == std::string::npos)
    return "";
  return AText.substr(lFirst, AText.find_last_not_of(' ') - lFirst + 1);
}

// The subpatterns of a number pattern, split at the first semicolon outside quotes.
std::vector<std::string_view> SplitSubpatterns(std::string_view APattern)
{
  bool lQuoted = false;
  for (std::size_t lPos = 0; lPos < APattern.size(); ++lPos) {
    if (APattern[lPos] == '\'')
      lQuoted = !lQuoted;
    else if (APattern[lPos] == ';' && !lQuoted)
      return {APattern.substr(0, lPos), APattern.substr(lPos + 1)};
  }
  return {APattern};
}

// A currency subpattern reduced to the layout alphabet: "$" for the currency sign, "1" for the
// amount, one space for any run of spaces, and signs and parentheses as they stand.
std::string ShapeOfSubpattern(std::string_view ASubpattern)
{
  std::string lShape;
  auto lAdd = [&](char AChar) {
    if (lShape.empty() || lShape.back() != AChar || AChar == '(' || AChar == ')' || AChar == '-')
      lShape += AChar;
  };
  bool lQuoted = false;
  for (std::size_t lPos = 0; lPos < ASubpattern.size(); lPos += Utf8CharLength(ASubpattern, lPos)) {
    const std::string_view lChar = CharAt(ASubpattern, lPos);
    if (lChar == "'")
      lQuoted = !lQuoted;
    else if (lQuoted)
      continue;
    else if (lChar == cCurrencySign)
      lAdd('$');
    else if (lChar.find_first_of("#0123456789,.@") == 0)
      lAdd('1');
    else if (IsSpace(lChar))
      lAdd(' ');
    else if (lChar == "-" || lChar == "(" || lChar == ")")
      lAdd(lChar[0]);
  }
  return TrimSpaces(lShape);
}

template <std::size_t N> int IndexOfLayout(const std::array<std::string_view, N>& ALayouts, std::string_view AShape)
{
  const auto lFound = std::find(ALayouts.begin(), ALayouts.end(), AShape);
  return lFound == ALayouts.end() ? -1 : static_cast<int>(lFound - ALayouts.begin());
}

// A positive layout the table does not hold is placed by where the sign stands and whether a space
// parts it from the amount.
std::uint8_t PositiveLayoutOf(const std::string& AShape)
{
  const int lIndex = IndexOfLayout(CurrencyFormatLayouts, AShape);
  if (lIndex >= 0)
    return static_cast<std::uint8_t>(lIndex);
  const std::size_t lSign = AShape.find('$');
  const std::size_t lAmount = AShape.find('1');
  const bool lSpaced = AShape.find(' ') != std::string::npos;
  if (lSign != std::string::npos && lAmount != std::string::npos && lSign > lAmount)
    return lSpaced ? 3 : 1;
  return lSpaced ? 2 : 0;
}

} // namespace

TCurrencyLayout CurrencyLayoutOfPattern(std::string_view APattern)
{
  const std::vector<std::string_view> lSubpatterns = SplitSubpatterns(APattern);
  const std::uint8_t lPositive = PositiveLayoutOf(ShapeOfSubpattern(lSubpatterns[0]));
  int lNegative = -1;
  if (lSubpatterns.size() > 1)
    lNegative = IndexOfLayout(NegCurrFormatLayouts, ShapeOfSubpattern(lSubpatterns[1]));
  if (lNegative < 0)
    lNegative = IndexOfLayout(NegCurrFormatLayouts, "-" + std::string(CurrencyFormatLayouts[lPositive]));
  return {lPositive, static_cast<std::uint8_t>(lNegative)};
}

std::string SeparatorOfPattern(std::string_view APattern, std::string_view ADefault)
{
  const std::vector<TPatternToken> lTokens = Tokenize(APattern);
  for (std::size_t lIndex = 1; lIndex + 1 < lTokens.size(); ++lIndex) {
    const std::string& lLiteral = lTokens[lIndex].Literal;
    if (lTokens[lIndex].Letter != 0 || lTokens[lIndex - 1].Letter == 0 || lTokens[lIndex + 1].Letter == 0)
      continue;
    for (std::size_t lPos = 0; lPos < lLiteral.size(); lPos += Utf8CharLength(lLiteral, lPos))
      if (!IsSpace(CharAt(lLiteral, lPos)))
        return std::string(CharAt(lLiteral, lPos));
  }
  return std::string(ADefault);
}

std::string DateTimePatternToFormat(std::string_view APattern, std::string_view ADateSeparator,
                                    std::string_view ATimeSeparator)
{
  std::string lResult;
  for (const TPatternToken& lToken : Tokenize(APattern))
    lResult += lToken.Letter != 0 ? FieldToFormat(lToken.Letter, lToken.Count)
                                  : LiteralToFormat(lToken.Literal, ADateSeparator, ATimeSeparator);
  return TrimSpaces(lResult);
}
