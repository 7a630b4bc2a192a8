#include "platform/synapse/SynaUrl.h"

#include "platform/synapse/ESynapseError.h"

#include <algorithm>
#include <cctype>

namespace {

// The URL is named unless it may hold user information, whose password must not reach an error text.
[[noreturn]] void Invalid(const std::string& AUrl, const std::string& AReason)
{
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
  return std::any_of(AText.begin(), AText.end(), [](unsigned char C) { return C <= 0x20 || C == 0x7F; });
}

// Host and port of the authority ("host", "host:443", "[::1]:8443").
void SplitAuthority(const std::string& AText, const std::string& AAuthority, TSynaUrl& AUrl)
{
  std::string lPort;
  if (AAuthority.starts_with('[')) {
    const auto lClose = AAuthority.find(']');
    if (lClose == std::string::npos)
      Invalid(AText, "the IPv6 address has no closing bracket");
    AUrl.Host = AAuthority.substr(1, lClose - 1);
    const std::string lRest = AAuthority.substr(lClose + 1);
    if (!lRest.empty() && !lRest.starts_with(':'))
      Invalid(AText, "unexpected text after the IPv6 address");
    lPort = lRest.empty() ? std::string() : lRest.substr(1);
  } else {
    const auto lColon = AAuthority.find(':');
    AUrl.Host = AAuthority.substr(0, lColon);
    lPort = lColon == std::string::npos ? std::string() : AAuthority.substr(lColon + 1);
  }
  if (AUrl.Host.empty())
    Invalid(AText, "no host");
  if (lPort.empty())
    AUrl.Port = AUrl.IsHttps() ? 443 : 80;
  else if (!TryParsePort(lPort, AUrl.Port))
    Invalid(AText, "port '" + lPort + "' is not a number from 1 to 65535");
}

} // namespace

std::string BracketHost(const std::string& AHost)
{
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

bool TryParsePort(const std::string& AText, std::uint16_t& APort)
{
  if (AText.empty() || AText.size() > 5 ||
      !std::all_of(AText.begin(), AText.end(), [](unsigned char C) { return std::isdigit(C); }))
    return false;
  const int lValue = std::stoi(AText);
  if (lValue < 1 || lValue > 65535)
    return false;
  APort = static_cast<std::uint16_t>(lValue);
  return true;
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
