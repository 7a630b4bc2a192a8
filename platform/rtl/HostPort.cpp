/*
 * Splits an authority into host and port text, and separately checks a port text. SplitHostPort
 * records faults in its result instead of throwing, and leaves the port for TryParsePort.
 */
#include "platform/rtl/HostPort.h"

#include <algorithm>
#include <cctype>

namespace {

void TakePort(std::string_view AText, THostPort& AResult)
{
  AResult.HasPort = true;
  AResult.Port = AText;
}

} // namespace

THostPort SplitHostPort(std::string_view AText)
{
  THostPort lResult;
  if (!AText.starts_with('[')) {
    const auto lColon = AText.find(':');
    // With no colon, a length of npos keeps the whole text as the host.
    lResult.Host = AText.substr(0, lColon);
    if (lColon != std::string_view::npos)
      TakePort(AText.substr(lColon + 1), lResult);
    return lResult;
  }
  lResult.Bracketed = true;
  const auto lClose = AText.find(']');
  if (lClose == std::string_view::npos) {
    lResult.Fault = THostPortFault::UnclosedBracket;
    return lResult;
  }
  // "[::1]:8080" gives host "::1" and port "8080", while "[::1]x" gives TextAfterBracket.
  lResult.Host = AText.substr(1, lClose - 1);
  const std::string_view lRest = AText.substr(lClose + 1);
  if (lRest.starts_with(':'))
    TakePort(lRest.substr(1), lResult);
  else if (!lRest.empty())
    lResult.Fault = THostPortFault::TextAfterBracket;
  return lResult;
}

bool TryParsePort(const std::string& AText, std::uint16_t& APort)
{
  // At most five digits keeps stoi within int range. "00080" passes as 80; "0" and "65536" fail.
  if (AText.empty() || AText.size() > 5 ||
      !std::all_of(AText.begin(), AText.end(), [](unsigned char C) { return std::isdigit(C); }))
    return false;
  const int lValue = std::stoi(AText);
  if (lValue < 1 || lValue > 65535)
    return false;
  APort = static_cast<std::uint16_t>(lValue);
  return true;
}
