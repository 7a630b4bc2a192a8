#pragma once
// The user's proxy password must never reach an error text or the result box, not even when a proxy
// echoes the request's Proxy-Authorization back in its answer. This finds where a peer's text shows it.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "Basic " and the base64 of "user:password": the proxy credentials as they travel.
std::string BasicCredentials(const std::string& AUser, const std::string& APassword);

// Bytes [Begin, End) of a text.
struct TTextRun {
  std::size_t Begin = 0;
  std::size_t End = 0;

  friend constexpr bool operator==(const TTextRun&, const TTextRun&) = default;
};

// Shorter passwords turn up inside ordinary words ("e", "1"): they count only where they stand alone.
constexpr std::size_t cWholeWordPasswordLength = 4;

// The occurrences of one pattern in a text, in text order; overlapping ones too ("aa" stands twice in
// "aaa"). Text and pattern are compared by what their characters show as (ShownCharacter.h): a blank of
// the pattern matches any character that shows as a blank or a line break (CR LF being one), so a peer
// that writes a tab, a break or a zero-width space where the password has a blank still writes the
// password. Blanks at the pattern's ends are no part of it: the text shown may drop or add blanks there.
// Every byte is looked at a bounded number of times, whatever the pattern, so that a hostile text of a
// million near-copies of the password costs no more than any other text.
class TPatternOccurrences {
public:
  // AWholeWord: only where no letter or digit stands right before or after the occurrence. A pattern
  // that shows nothing but blanks never occurs.
  TPatternOccurrences(std::string_view AText, std::string_view APattern, bool AWholeWord);

  std::optional<TTextRun> Next();
  // The most bytes of a text that one occurrence can take.
  std::size_t MaxLength() const { return FMaxLength; }

private:
  std::optional<TTextRun> NextAnywhere();
  std::optional<TTextRun> NextWholeWord();
  // Where the next candidate after ACandidate begins: after the next character that is no letter or digit.
  std::size_t NextCandidate(std::size_t ACandidate) const;
  // Where the occurrence that begins at ABegin ends, if one does and no letter or digit stands beside it.
  std::optional<std::size_t> StandsAlone(std::size_t ABegin) const;

  std::string_view FText;
  std::u32string FPattern;        // what its characters show as
  std::optional<char> FFirstByte; // the byte that every occurrence begins with, where there is one
  std::size_t FMaxLength = 0;
  bool FWholeWord;
  std::vector<std::size_t> FFallback; // Knuth-Morris-Pratt: for each prefix length, its longest proper border
  std::vector<std::size_t> FBegins;   // where the last characters read began, by their count modulo the length
  std::size_t FRead = 0;              // characters read
  std::size_t FState = 0;
  std::size_t FPos = 0;
};

// The runs of one text that show the credentials a call sent: every occurrence of their Basic token
// (the base64 of "user:password"), and every occurrence of the password; a password of fewer than
// cWholeWordPasswordLength characters only where no letter or digit stands next to it. Occurrences
// that overlap or touch form one run, so that the runs give away neither the password's length nor
// how often it stood there.
class TCredentialRuns {
public:
  // An empty token, and an empty password, are not looked for.
  TCredentialRuns(std::string_view AText, std::string_view AToken, std::string_view APassword);

  // The most bytes of a text that one occurrence of the token or the password can take.
  std::size_t MaxOccurrenceLength() const { return std::max(FToken.MaxLength(), FPassword.MaxLength()); }

  // The next run in text order; none after the last. The text is read once over all calls.
  std::optional<TTextRun> Next();

private:
  // The pending occurrence of either pattern that begins first; none when both are done.
  std::optional<TTextRun>& Earliest();
  // AOccurrence, which the pattern it came from then replaces by its next.
  TTextRun Take(std::optional<TTextRun>& AOccurrence);

  TPatternOccurrences FToken;
  TPatternOccurrences FPassword;
  std::optional<TTextRun> FNextToken;
  std::optional<TTextRun> FNextPassword;
};
