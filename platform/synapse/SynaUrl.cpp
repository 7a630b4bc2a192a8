/*
 * Splits an absolute http or https URL into scheme, host, port and path, throwing a Setup error at
 * the first fault found. The scheme is lower-cased and checked before the authority is split,
 * because the default port depends on it.
 */
#include "platform/synapse/SynaUrl.h"

#include "platform/synapse/ESynapseError.h"

#include "platform/rtl/HostPort.h"

#include <algorithm>
#include <cctype>

namespace {

// The URL is named unless it may hold user information, whose password must not reach an error text.
[[noreturn]] void Invalid(const std::string& AUrl, const std::string& AReason)
{
  // Any '@', even one in the path, keeps the whole URL out of the text.
  const std::string lNamed = AUrl.find('@') == std::string::npos ? " '" + AUrl + "'" : std::string();
  throw ESynapseError(TSynaFailure::Setup, "Invalid URL" + lNamed + ": " + AReason);
}

std::string Lower(std::string AText)
{
  std::transform(AText.begin(), AText.end(), AText.begin(), [](unsigned char C) { return std::tolower(C); });
  return AText;
}

bool HasBlankOrControl(const std::string& AText)
{
  // Space, every byte below it and DEL count; bytes from 0x80 up pass.
  return std::any_of(AText.begin(), AText.end(), [](unsigned char C) { return C <= 0x20 || C == 0x7F; });
}

// Host and port of the authority ("host", "host:443", "[::1]:8443"); an empty port is the scheme's.
void SplitAuthority(const std::string& AText, const std::string& AAuthority, TSynaUrl& AUrl)
{
  const THostPort lParts = SplitHostPort(AAuthority);
  if (lParts.Fault == THostPortFault::UnclosedBracket)
    Invalid(AText, "the IPv6 address has no closing bracket");
  if (lParts.Fault == THostPortFault::TextAfterBracket)
    Invalid(AText, "unexpected text after the IPv6 address");
  AUrl.Host = lParts.Host;
  if (AUrl.Host.empty())
    Invalid(AText, "no host");
  if (lParts.Port.empty())
    AUrl.Port = AUrl.IsHttps() ? 443 : 80;
  else if (!TryParsePort(lParts.Port, AUrl.Port))
    Invalid(AText, "port '" + lParts.Port + "' is not a number from 1 to 65535");
}

} // namespace

std::string BracketHost(const std::string& AHost)
{
  // A host with any colon is bracketed: "::1" becomes "[::1]", while "example.org" stays as it is.
  return AHost.find(':') == std::string::npos ? AHost : "[" + AHost + "]";
}

std::string TSynaUrl::HostPort() const
{
  return BracketHost(Host) + ":" + std::to_string(Port);
}

std::string TSynaUrl::HostHeader() const
{
  return IsDefaultPort() ? BracketHost(Host) : HostPort();
}

TSynaUrl ParseURL(const std::string& AText)
{
  if (HasBlankOrControl(AText))
    Invalid(AText, "it contains blanks or control characters");
  const auto lSchemeEnd = AText.find("://");
  if (lSchemeEnd == std::string::npos)
    Invalid(AText, "no scheme");
  TSynaUrl lUrl;
  lUrl.Scheme = Lower(AText.substr(0, lSchemeEnd));
  if (lUrl.Scheme != "http" && lUrl.Scheme != "https")
    Invalid(AText, "scheme '" + lUrl.Scheme + "' is not http or https");
  const std::string lRest = AText.substr(lSchemeEnd + 3);
  // The authority ends at the first '/', '?' or '#', or runs to the end of the text.
  const auto lAuthorityEnd = lRest.find_first_of("/?#");
  const std::string lAuthority = lRest.substr(0, lAuthorityEnd);
  if (lAuthority.find('@') != std::string::npos)
    Invalid(AText, "user information in a URL is not supported");
  SplitAuthority(AText, lAuthority, lUrl);
  if (lAuthorityEnd != std::string::npos)
    lUrl.Path = lRest.substr(lAuthorityEnd, lRest.find('#', lAuthorityEnd) - lAuthorityEnd);
  if (!lUrl.Path.starts_with('/'))
    lUrl.Path.insert(0, "/");
  return lUrl;
}
