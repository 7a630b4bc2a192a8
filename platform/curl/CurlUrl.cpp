#include "platform/curl/CurlUrl.h"

#include "platform/curl/CurlLibrary.h"
#include "platform/rtl/Owned.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace {

using TCurlUrlPtr = TOwned<CURLU, CurlUrlCleanup>;

constexpr unsigned cParseFlags = CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME;

TCurlUrlPtr Parse(const std::string& AUrl)
{
  TCurlUrlPtr lUrl(Curl().Url());
  if (!lUrl || Curl().UrlSet(lUrl.get(), CURLUPART_URL, AUrl.c_str(), cParseFlags) != CURLUE_OK)
    return nullptr;
  return lUrl;
}

std::string Part(CURLU* AUrl, CURLUPart APart, unsigned AFlags = 0)
{
  char* lText = nullptr;
  if (Curl().UrlGet(AUrl, APart, &lText, AFlags) != CURLUE_OK)
    return {};
  const TOwned<char, CurlFree> lOwner(lText);
  return lText;
}

// For text curl cannot parse: drop whatever could be user information, everything up to the last "@".
// Where the authority ends is unknown in such text: a password may hold "/", "?" or "#" unencoded, which
// is often why curl could not parse it.
std::string StripUserInfo(const std::string& AText)
{
  const auto lSchemeEnd = AText.find("://");
  const auto lStart = lSchemeEnd == std::string::npos ? 0 : lSchemeEnd + 3;
  const auto lAt = AText.rfind('@');
  if (lAt == std::string::npos || lAt < lStart)
    return AText;
  return AText.substr(0, lStart) + AText.substr(lAt + 1);
}

// For text curl cannot parse: without user information, and without what follows a colon in the
// authority unless it is a port number: it may be a password typed without a user name ("user:secret").
std::string WithoutSecrets(const std::string& AText)
{
  std::string lText = StripUserInfo(AText);
  const auto lSchemeEnd = lText.find("://");
  const auto lStart = lSchemeEnd == std::string::npos ? 0 : lSchemeEnd + 3;
  const auto lEnd = std::min(lText.find_first_of("/?#", lStart), lText.size());
  const auto lColon = lText.find(':', lStart);
  if (lColon < lEnd && (lColon + 1 == lEnd || !std::all_of(lText.begin() + lColon + 1, lText.begin() + lEnd,
                                                           [](unsigned char C) { return std::isdigit(C); })))
    lText.erase(lColon, lEnd - lColon);
  return lText;
}

// The scheme and authority of text curl cannot parse, without secrets.
std::string AuthorityOf(const std::string& AText)
{
  const std::string lText = WithoutSecrets(AText);
  const auto lSchemeEnd = lText.find("://");
  const auto lStart = lSchemeEnd == std::string::npos ? 0 : lSchemeEnd + 3;
  return lText.substr(0, lText.find_first_of("/?#", lStart));
}

} // namespace

std::string RedactUrl(const std::string& AUrl)
{
  TCurlUrlPtr lUrl = Parse(AUrl);
  if (!lUrl)
    return WithoutSecrets(AUrl);
  Curl().UrlSet(lUrl.get(), CURLUPART_USER, nullptr, 0);
  Curl().UrlSet(lUrl.get(), CURLUPART_PASSWORD, nullptr, 0);
  Curl().UrlSet(lUrl.get(), CURLUPART_OPTIONS, nullptr, 0);
  const std::string lResult = Part(lUrl.get(), CURLUPART_URL);
  return lResult.empty() ? WithoutSecrets(AUrl) : lResult;
}

std::string UrlHostPort(const std::string& AUrl)
{
  TCurlUrlPtr lUrl = Parse(AUrl);
  if (!lUrl)
    return AuthorityOf(AUrl);
  const std::string lHost = Part(lUrl.get(), CURLUPART_HOST);
  const std::string lPort = Part(lUrl.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  return lPort.empty() ? lHost : lHost + ":" + lPort;
}

std::string UrlWithPort(const std::string& AUrl)
{
  TCurlUrlPtr lUrl = Parse(AUrl);
  const auto lSchemeEnd = AUrl.find("://");
  if (!lUrl || lSchemeEnd == std::string::npos || !Part(lUrl.get(), CURLUPART_PORT).empty())
    return AUrl;
  const std::string lPort = Part(lUrl.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (lPort.empty())
    return AUrl;
  // A URL that curl parses has no "/", "?" or "#" before its authority ends.
  std::string lResult = AUrl;
  lResult.insert(std::min(AUrl.find_first_of("/?#", lSchemeEnd + 3), AUrl.size()), ":" + lPort);
  return lResult;
}

TUrlCredentials UrlCredentials(const std::string& AUrl)
{
  TCurlUrlPtr lUrl = AUrl.empty() ? nullptr : Parse(AUrl);
  if (!lUrl)
    return {};
  return {Part(lUrl.get(), CURLUPART_USER, CURLU_URLDECODE), Part(lUrl.get(), CURLUPART_PASSWORD, CURLU_URLDECODE)};
}
