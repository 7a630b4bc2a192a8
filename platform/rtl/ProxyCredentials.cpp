#include "platform/rtl/ProxyCredentials.h"

#include "platform/rtl/ShownCharacter.h"
#include "platform/rtl/Utf8.h"

#include <openssl/evp.h>

#include <unicode/uchar.h>

#include <algorithm>
#include <cstring>

namespace {

// A character that shows as a blank takes at most four bytes (CR LF, a break, takes two).
constexpr std::size_t cMaxBlankLength = 4;

std::string Base64(const std::string& AText)
{
  std::vector<unsigned char> lEncoded(4 * ((AText.size() + 2) / 3) + 1);
  const int lLength = EVP_EncodeBlock(lEncoded.data(), reinterpret_cast<const unsigned char*>(AText.data()),
                                      static_cast<int>(AText.size()));
  return std::string(reinterpret_cast<const char*>(lEncoded.data()), static_cast<std::size_t>(lLength));
}

std::size_t CodePoints(std::string_view AText)
{
  std::size_t lCount = 0;
  for (std::size_t lPos = 0; lPos < AText.size(); lPos += Utf8CharLength(AText, lPos))
    ++lCount;
  return lCount;
}

// Without a branch, so that a loop over it compares many bytes at once.
bool IsAsciiLetterOrDigit(char AByte)
{
  const auto lByte = static_cast<unsigned char>(AByte);
  return (static_cast<unsigned char>((lByte | 0x20) - 'a') < 26) | (static_cast<unsigned char>(lByte - '0') < 10);
}

bool IsLetterOrDigit(const TUtf8Char& AChar)
{
  if (AChar.CodePoint < 0x80)
    return IsAsciiLetterOrDigit(static_cast<char>(AChar.CodePoint));
  return u_isalnum(static_cast<UChar32>(AChar.CodePoint));
}

// The first byte at or after APos that is no ASCII letter or digit: where a word may end. Blocks of a
// fixed size without a branch inside let the compiler compare many bytes at once: the gate on 4 M letters
// and a one-letter password takes 0.7 ms with them, 1.7 ms byte by byte (scripts/bench, peer text gate).
std::size_t NextNonWordByte(std::string_view AText, std::size_t APos)
{
  constexpr std::size_t cBlock = 64;
  for (; APos + cBlock <= AText.size(); APos += cBlock) {
    unsigned char lOther = 0;
    for (std::size_t lIndex = 0; lIndex < cBlock; ++lIndex)
      lOther |= static_cast<unsigned char>(!IsAsciiLetterOrDigit(AText[APos + lIndex]));
    if (lOther != 0)
      break;
  }
  while (APos < AText.size() && IsAsciiLetterOrDigit(AText[APos]))
    ++APos;
  return APos;
}

} // namespace

std::string BasicCredentials(const std::string& AUser, const std::string& APassword)
{
  return "Basic " + Base64(AUser + ":" + APassword);
}

TPatternOccurrences::TPatternOccurrences(std::string_view AText, std::string_view APattern, bool AWholeWord)
    : FText(AText), FWholeWord(AWholeWord)
{
  for (std::size_t lPos = 0; lPos < APattern.size();) {
    const TShownChar lChar = ShownCharAt(APattern, lPos);
    FPattern.push_back(lChar.Symbol());
    lPos += lChar.Length;
  }
  const std::size_t lFirst = FPattern.find_first_not_of(U' ');
  if (lFirst == std::u32string::npos) {
    FPattern.clear();
    return;
  }
  FPattern = FPattern.substr(lFirst, FPattern.find_last_not_of(U' ') + 1 - lFirst);
  for (const char32_t lSymbol : FPattern)
    FMaxLength += lSymbol == U' ' ? cMaxBlankLength : Utf8Encoded(lSymbol).size();
  if (FPattern[0] != 0xFFFD) // ill-formed bytes show as U+FFFD too
    FFirstByte = Utf8Encoded(FPattern[0])[0];
  FFallback.assign(FPattern.size(), 0);
  FBegins.assign(FPattern.size(), 0);
  for (std::size_t lPos = 1, lBorder = 0; lPos < FPattern.size(); ++lPos) {
    while (lBorder > 0 && FPattern[lPos] != FPattern[lBorder])
      lBorder = FFallback[lBorder - 1];
    if (FPattern[lPos] == FPattern[lBorder])
      ++lBorder;
    FFallback[lPos] = lBorder;
  }
}

std::optional<TTextRun> TPatternOccurrences::Next()
{
  if (FPattern.empty())
    return std::nullopt;
  return FWholeWord ? NextWholeWord() : NextAnywhere();
}

std::optional<TTextRun> TPatternOccurrences::NextAnywhere()
{
  while (FPos < FText.size()) {
    if (FState == 0 && FFirstByte) {
      // Nothing begun: no occurrence starts before the next copy of the pattern's first byte.
      const void* lFound = std::memchr(FText.data() + FPos, *FFirstByte, FText.size() - FPos);
      if (!lFound)
        break;
      FPos = static_cast<std::size_t>(static_cast<const char*>(lFound) - FText.data());
    }
    const TShownChar lChar = ShownCharAt(FText, FPos);
    FBegins[FRead++ % FPattern.size()] = FPos;
    FPos += lChar.Length;
    const char32_t lSymbol = lChar.Symbol();
    while (FState > 0 && FPattern[FState] != lSymbol)
      FState = FFallback[FState - 1];
    if (FPattern[FState] == lSymbol)
      ++FState;
    if (FState == FPattern.size()) {
      FState = FFallback[FState - 1];
      // The occurrence began with the character read a pattern's length ago.
      return TTextRun{FBegins[FRead % FPattern.size()], FPos};
    }
  }
  FPos = FText.size();
  return std::nullopt;
}

// Candidates begin at the text's start and after each character that is no letter or digit; each is
// compared once, and a short password is a few characters.
std::optional<TTextRun> TPatternOccurrences::NextWholeWord()
{
  while (FPos < FText.size()) {
    const std::size_t lBegin = FPos;
    FPos = NextCandidate(lBegin);
    if (const std::optional<std::size_t> lEnd = StandsAlone(lBegin))
      return TTextRun{lBegin, *lEnd};
  }
  return std::nullopt;
}

std::size_t TPatternOccurrences::NextCandidate(std::size_t ACandidate) const
{
  std::size_t lPos = ACandidate;
  while ((lPos = NextNonWordByte(FText, lPos)) < FText.size()) {
    const TUtf8Char lChar = Utf8CharAt(FText, lPos);
    lPos += lChar.Length;
    if (!IsLetterOrDigit(lChar))
      return lPos;
  }
  return FText.size();
}

std::optional<std::size_t> TPatternOccurrences::StandsAlone(std::size_t ABegin) const
{
  std::size_t lEnd = ABegin;
  for (const char32_t lSymbol : FPattern) {
    if (lEnd == FText.size())
      return std::nullopt;
    const TShownChar lChar = ShownCharAt(FText, lEnd);
    if (lChar.Symbol() != lSymbol)
      return std::nullopt;
    lEnd += lChar.Length;
  }
  if (ABegin > 0 && IsLetterOrDigit(Utf8CharBefore(FText, ABegin)))
    return std::nullopt;
  if (lEnd < FText.size() && IsLetterOrDigit(Utf8CharAt(FText, lEnd)))
    return std::nullopt;
  return lEnd;
}

TCredentialRuns::TCredentialRuns(std::string_view AText, std::string_view AToken, std::string_view APassword)
    : FToken(AText, AToken, false), FPassword(AText, APassword, CodePoints(APassword) < cWholeWordPasswordLength),
      FNextToken(FToken.Next()), FNextPassword(FPassword.Next())
{
}

std::optional<TTextRun>& TCredentialRuns::Earliest()
{
  if (!FNextToken || (FNextPassword && FNextPassword->Begin < FNextToken->Begin))
    return FNextPassword;
  return FNextToken;
}

TTextRun TCredentialRuns::Take(std::optional<TTextRun>& AOccurrence)
{
  const TTextRun lTaken = *AOccurrence;
  AOccurrence = (&AOccurrence == &FNextToken ? FToken : FPassword).Next();
  return lTaken;
}

std::optional<TTextRun> TCredentialRuns::Next()
{
  if (!Earliest())
    return std::nullopt;
  TTextRun lRun = Take(Earliest());
  // Both patterns give their occurrences in text order: what begins within the run, or where it ends,
  // joins it.
  while (Earliest() && Earliest()->Begin <= lRun.End)
    lRun.End = std::max(lRun.End, Take(Earliest()).End);
  return lRun;
}
