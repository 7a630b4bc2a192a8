#include "platform/curl/CurlHeaderSection.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

std::string_view Trim(std::string_view AText)
{
  const auto lBegin = AText.find_first_not_of(" \t\r\n");
  if (lBegin == std::string_view::npos)
    return {};
  const auto lEnd = AText.find_last_not_of(" \t\r\n");
  return AText.substr(lBegin, lEnd - lBegin + 1);
}

std::string Lower(std::string_view AText)
{
  std::string lLower(AText);
  std::transform(lLower.begin(), lLower.end(), lLower.begin(), [](unsigned char C) { return std::tolower(C); });
  return lLower;
}

// A challenge that names Basic and no other scheme. Any doubt counts as another scheme: sending the
// password at once is only for a proxy that asked for nothing else.
bool IsBasicOnly(std::string_view AChallenge)
{
  const std::string lLower = Lower(AChallenge);
  if (!lLower.starts_with("basic") || (lLower.size() > 5 && lLower[5] != ' '))
    return false;
  for (const char* lOther : {"ntlm", "negotiate", "digest", "kerberos", "bearer"})
    if (lLower.find(lOther) != std::string::npos)
      return false;
  return true;
}

} // namespace

TCurlHeaderSection::TCurlHeaderSection(bool ATunnel, TPeerTextGate AGate) : FTunnel(ATunnel), FGate(std::move(AGate)) {}

bool TCurlHeaderSection::Add(std::string_view ALine)
{
  FBytes += ALine.size();
  if (FTooLarge || FBytes > cLimit) {
    FTooLarge = true;
    return false;
  }
  while (!ALine.empty() && (ALine.back() == '\n' || ALine.back() == '\r'))
    ALine.remove_suffix(1);
  if (ALine.starts_with("HTTP/"))
    StatusLine(ALine);
  else if (ALine.empty())
    EndOfBlock();
  else
    HeaderLine(ALine);
  return true;
}

bool TCurlHeaderSection::ProxyAskedForBasicOnly() const
{
  return AtProxy() && FConnectAnswers == 1 && FLastConnectBasicOnly;
}

void TCurlHeaderSection::StatusLine(std::string_view ALine)
{
  // Each status line opens a new block: a proxy's CONNECT answer, 100 Continue, the answer.
  FHeaders.clear();
  FInHead = true;
  FOffersBasic = false;
  FOffersOther = false;
  const auto lCode = ALine.find(' ');
  FStatus = lCode == std::string_view::npos ? 0 : std::atol(std::string(ALine.substr(lCode + 1, 3)).c_str());
  const auto lReason = lCode == std::string_view::npos ? lCode : ALine.find(' ', lCode + 1);
  // A peer may send a reason of up to the section's limit and any bytes but LF.
  FReason = lReason == std::string_view::npos ? std::string() : FGate.Line(ALine.substr(lReason + 1));
}

void TCurlHeaderSection::HeaderLine(std::string_view ALine)
{
  if ((ALine.front() == ' ' || ALine.front() == '\t') && !FHeaders.empty()) {
    FHeaders.back().second += " " + std::string(Trim(ALine));
    return;
  }
  const auto lColon = ALine.find(':');
  if (lColon == std::string_view::npos)
    return;
  FHeaders.emplace_back(Trim(ALine.substr(0, lColon)), Trim(ALine.substr(lColon + 1)));
  if (SameTextIgnoringCase(FHeaders.back().first, "Proxy-Authenticate"))
    (IsBasicOnly(FHeaders.back().second) ? FOffersBasic : FOffersOther) = true;
}

void TCurlHeaderSection::EndOfBlock()
{
  if (FStatus >= 100 && FStatus <= 199)
    return;
  if (!AtProxy()) {
    // Trailers end with a blank line too, and leave the head ended.
    FInHead = false;
    return;
  }
  // The server's head follows an opened tunnel; another CONNECT follows a refusal, if any.
  ++FConnectAnswers;
  FLastConnectBasicOnly = FStatus == 407 && FOffersBasic && !FOffersOther;
  FTunnelOpen = FStatus >= 200 && FStatus <= 299;
}
