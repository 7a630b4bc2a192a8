/*
 * Converts between date-time values and "YYYY-MM-DDTHH:MM:SS[.fraction]" text, and between byte
 * arrays and padded standard base64. Parsing checks the fixed separator positions and each digit
 * field before the date is encoded. Base64 goes through OpenSSL's EVP block encoder and decoder,
 * and the decoder's input is checked here first for its alphabet and padding.
 */
#include "platform/xdata/XDataJson.h"

#include "platform/rtl/DateUtils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// Reads ACount digits at APos; false when one is missing.
bool Digits(const std::string& AText, std::size_t APos, std::size_t ACount, int& AValue)
{
  // Bounds the read to the text, so a short field fails instead of indexing past the end.
  if (APos + ACount > AText.size())
    return false;
  AValue = 0;
  for (std::size_t i = APos; i < APos + ACount; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(AText[i])))
      return false;
    AValue = AValue * 10 + (AText[i] - '0');
  }
  return true;
}

// Indexes up to 16, so the caller must make sure the text has at least 19 characters first.
bool SeparatorsAt(const std::string& AText)
{
  return AText[4] == '-' && AText[7] == '-' && AText[10] == 'T' && AText[13] == ':' && AText[16] == ':';
}

} // namespace

std::string XDataDateTimeToText(TDateTime AValue)
{
  std::uint16_t lYear, lMonth, lDay;
  DecodeDate(AValue, lYear, lMonth, lDay);
  // Truncated, not rounded; the small allowance absorbs the binary fraction's error.
  const double lFraction = std::fabs(AValue - std::trunc(AValue));
  // The fraction of a day times MSecsPerDay, floored; the cap keeps the hour below 24. Example: a
  // fraction of 0.5 gives 43,200,000 ms, which is 12:00:00.000.
  const auto lMs = std::min<long long>(static_cast<long long>(std::floor(lFraction * MSecsPerDay + 0.01)), 86399999);
  char lText[96];
  // Example: 45,296,789 ms gives 12, then 2,096,789 / 60000 = 34, then 56, then 789, so
  // "12:34:56.789".
  std::snprintf(lText, sizeof lText, "%04u-%02u-%02uT%02lld:%02lld:%02lld.%03lld", lYear, lMonth, lDay, lMs / 3600000,
                lMs / 60000 % 60, lMs / 1000 % 60, lMs % 1000);
  return lText;
}

std::optional<TDateTime> XDataTextToDateTime(const std::string& AText)
{
  int lYear, lMonth, lDay, lHour, lMinute, lSecond;
  // The size test comes first, so SeparatorsAt never indexes a text shorter than 19 characters.
  if (AText.size() < 19 || !SeparatorsAt(AText) || !Digits(AText, 0, 4, lYear) || !Digits(AText, 5, 2, lMonth) ||
      !Digits(AText, 8, 2, lDay) || !Digits(AText, 11, 2, lHour) || !Digits(AText, 14, 2, lMinute) ||
      !Digits(AText, 17, 2, lSecond))
    return std::nullopt;
  double lFraction = 0;
  if (AText.size() > 19) {
    // Counts the digits after the '.' at index 19. "...:SS." gives 0 and is refused; the limit of
    // 7 keeps the value within int.
    const std::size_t lCount = AText.size() - 20;
    int lDigits = 0;
    if (AText[19] != '.' || lCount == 0 || lCount > 7 || !Digits(AText, 20, lCount, lDigits))
      return std::nullopt;
    // Example: ".5" gives 5 / 10 = 0.5 seconds.
    lFraction = lDigits / std::pow(10.0, static_cast<double>(lCount));
  }
  TDateTime lDate;
  if (!TryEncodeDate(static_cast<std::uint16_t>(lYear), static_cast<std::uint16_t>(lMonth),
                     static_cast<std::uint16_t>(lDay), lDate) ||
      lHour > 23 || lMinute > 59 || lSecond > 59)
    return std::nullopt;
  // Seconds as a fraction of a day: 12:00:00 gives 43200 / 86400 = 0.5.
  const TDateTime lTime = (lHour * 3600.0 + lMinute * 60.0 + lSecond + lFraction) / 86400.0;
  return ComposeDateTime(lDate, lTime);
}

std::string XDataBytesToBase64(const TBytes& ABytes)
{
  // Four characters per started group of three bytes: 5 bytes give 8.
  std::string lText(4 * ((ABytes.size() + 2) / 3), '\0');
  const int lLength =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(lText.data()), ABytes.data(), static_cast<int>(ABytes.size()));
  lText.resize(static_cast<std::size_t>(lLength));
  return lText;
}

std::optional<TBytes> XDataBase64ToBytes(const std::string& AText)
{
  if (AText.size() % 4 != 0)
    return std::nullopt;
  if (AText.empty())
    return TBytes{};
  // EVP_DecodeBlock skips blanks and counts padding as zero bytes: check and trim both here.
  const bool lClean = std::all_of(AText.begin(), AText.end(),
                                  [](unsigned char C) { return std::isalnum(C) || C == '+' || C == '/' || C == '='; });
  const std::size_t lPadding = AText.ends_with("==") ? 2 : AText.ends_with("=") ? 1 : 0;
  // Refuses any '=' before the trailing padding. "QQ==" passes, while "Q=Q=" and "A===" are
  // refused.
  if (!lClean || AText.find('=') < AText.size() - lPadding)
    return std::nullopt;
  // EVP_DecodeBlock returns whole groups, so the count includes the padding bytes.
  TBytes lBytes(AText.size() / 4 * 3);
  const int lLength = EVP_DecodeBlock(lBytes.data(), reinterpret_cast<const unsigned char*>(AText.data()),
                                      static_cast<int>(AText.size()));
  if (lLength < 0)
    return std::nullopt;
  // Drops the zero bytes that the padding decoded to: "QQ==" decodes to 3 bytes and keeps 1.
  lBytes.resize(static_cast<std::size_t>(lLength) - lPadding);
  return lBytes;
}
