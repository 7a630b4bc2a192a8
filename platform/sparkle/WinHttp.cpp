#include "platform/sparkle/WinHttp.h"

#include "platform/rtl/HostPort.h"
#include "platform/rtl/PeerText.h"
#include "platform/sparkle/WinHttpClientException.h"
#include "platform/sparkle/WinHttpRequest.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

bool IsHostChar(unsigned char AChar)
{
  return std::isalnum(AChar) || AChar == '-' || AChar == '.' || AChar == '_';
}

bool IsAddressChar(unsigned char AChar)
{
  return std::isxdigit(AChar) || AChar == ':' || AChar == '.';
}

// What comes before a port, if any: the part of a name that an error may quote. After a colon may stand
// a password that the user typed in the wrong field ("user:password", "host:password").
std::string HostPart(const std::string& AName)
{
  std::string lText = AName;
  if (lText.starts_with("http://"))
    lText.erase(0, 7);
  if (lText.starts_with("["))
    return lText.substr(0, lText.find(']') == std::string::npos ? 1 : lText.find(']') + 1);
  // Without a colon, find gives npos and substr keeps the whole text; "host:password" gives
  // "host".
  return lText.substr(0, lText.find(':'));
}

[[noreturn]] void Malformed(const std::string& AMessage)
{
  throw EWinHttpClientException(CURLE_URL_MALFORMAT, AMessage);
}

[[noreturn]] void BadName(const std::string& AName)
{
  // A name with "@" may carry a password: never repeat it.
  if (AName.find('@') != std::string::npos)
    Malformed("Proxy name holds user information; give the user name and password apart");
  const std::string lHost = HostPart(AName);
  if (lHost.empty())
    Malformed("Proxy name is not a host with an optional port");
  Malformed("Proxy name with host part \"" + TPeerTextGate().Line(lHost) + "\" is not a host with an optional port");
}

// Host (an IPv6 address in its brackets) and port of "host", "host:port" or "[v6]:port"; false for
// anything else. A colon must be followed by a port.
bool SplitProxyName(const std::string& AText, std::string& AHost, std::string& APort)
{
  const THostPort lParts = SplitHostPort(AText);
  // A bracketed host may hold only hex digits, colons and dots; any other host only letters,
  // digits, "-", "." and "_". So a space or an "@" fails here.
  const bool lHostValid = lParts.Bracketed ? std::all_of(lParts.Host.begin(), lParts.Host.end(), IsAddressChar)
                                           : std::all_of(lParts.Host.begin(), lParts.Host.end(), IsHostChar);
  if (lParts.Fault != THostPortFault::None || lParts.Host.empty() || !lHostValid)
    return false;
  AHost = lParts.Bracketed ? "[" + lParts.Host + "]" : lParts.Host;
  APort = lParts.Port;
  std::uint16_t lPort;
  // A given port must pass TryParsePort. A missing port is accepted and leaves APort empty, so the
  // caller falls back to 80.
  return !lParts.HasPort || TryParsePort(APort, lPort);
}

TCurlTransfer& TransferOf(TWinHttpRequestHandle ARequest)
{
  // The hook receives the handle as a raw pointer, so a null one is rejected before any
  // dereference.
  if (!ARequest)
    throw EWinHttpClientException(CURLE_BAD_FUNCTION_ARGUMENT,
                                  "Proxy setting failed: the handle belongs to no request");
  return ARequest->Transfer;
}

unsigned long CurlAuth(TWinHttpAuthScheme AScheme)
{
  switch (AScheme) {
  case TWinHttpAuthScheme::Basic: return CURLAUTH_BASIC;
  case TWinHttpAuthScheme::Digest: return CURLAUTH_DIGEST;
  case TWinHttpAuthScheme::Ntlm: return CURLAUTH_NTLM;
  case TWinHttpAuthScheme::Negotiate: return CURLAUTH_NEGOTIATE;
  }
  // Reached only for a value that is none of the four enumerators; such a value falls back to
  // Basic.
  return CURLAUTH_BASIC;
}

} // namespace

std::string WinHttpProxyUrl(const std::string& AName)
{
  std::string lText = AName;
  if (lText.starts_with("http://"))
    lText.erase(0, 7);
  if (!lText.empty() && lText.back() == '/')
    lText.pop_back();
  std::string lHost;
  std::string lPort;
  if (!SplitProxyName(lText, lHost, lPort))
    BadName(AName);
  return "http://" + lHost + ":" + (lPort.empty() ? "80" : lPort);
}

std::string WinHttpBypassToNoProxy(const std::string& ABypass)
{
  std::string lText = ABypass;
  // Semicolons become blanks so the stream splits on both and empty entries vanish;
  // "*.corp.example; <local>;intra" becomes ".corp.example,intra".
  std::replace(lText.begin(), lText.end(), ';', ' ');
  std::istringstream lEntries(lText);
  std::string lEntry;
  std::string lResult;
  while (lEntries >> lEntry) {
    if (lEntry == "<local>")
      continue;
    // Only the "*" is removed, keeping the leading dot of the domain.
    if (lEntry.starts_with("*."))
      lEntry.erase(0, 1);
    lResult += (lResult.empty() ? "" : ",") + lEntry;
  }
  return lResult;
}

void WinHttpSetProxyOption(TWinHttpRequestHandle ARequest, const TWinHttpProxyInfo& AInfo)
{
  TCurlTransfer& lTransfer = TransferOf(ARequest);
  // Only Url and NoProxy are replaced, so credentials already on the transfer stay.
  TCurlProxy lProxy = lTransfer.Proxy();
  lProxy.Url = WinHttpProxyUrl(AInfo.Proxy);
  lProxy.NoProxy = WinHttpBypassToNoProxy(AInfo.ProxyBypass);
  lTransfer.SetProxy(std::move(lProxy));
}

void WinHttpSetProxyCredentials(TWinHttpRequestHandle ARequest, TWinHttpAuthScheme AScheme, const std::string& AUser,
                                const std::string& APassword)
{
  TCurlTransfer& lTransfer = TransferOf(ARequest);
  // Only the user, password and scheme are replaced, so the URL and bypass list set earlier stay.
  TCurlProxy lProxy = lTransfer.Proxy();
  lProxy.User = AUser;
  lProxy.Password = APassword;
  lProxy.AuthSchemes = CurlAuth(AScheme);
  lTransfer.SetProxy(std::move(lProxy));
}
