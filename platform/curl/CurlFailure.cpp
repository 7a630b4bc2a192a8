#include "platform/curl/CurlFailure.h"

#include "platform/curl/CurlLibrary.h"

#include <system_error>

namespace {

std::string CodeText(const TCurlFailure& AFailure)
{
  std::string lText = std::string(Curl().EasyStrerror(AFailure.Code)) + " (curl error " +
                      std::to_string(static_cast<int>(AFailure.Code)) + ")";
  if (!AFailure.Detail.empty() && AFailure.Detail != Curl().EasyStrerror(AFailure.Code))
    lText += ": " + AFailure.Detail;
  // Some curl versions leave the system's reason out of a failed connect; a refused connection and an
  // unreachable network must read differently.
  if (AFailure.Code == CURLE_COULDNT_CONNECT && AFailure.OsError != 0) {
    const std::string lReason = std::generic_category().message(AFailure.OsError);
    if (lText.find(lReason) == std::string::npos)
      lText += ": " + lReason;
  }
  return lText;
}

bool IsProxyHop(const TCurlFailure& AFailure)
{
  if (AFailure.Proxy.empty())
    return false;
  // Through a proxy, the client only ever connects to the proxy itself; the server's connection
  // failures come back as the proxy's answer to CONNECT.
  if (AFailure.Code == CURLE_COULDNT_RESOLVE_PROXY || AFailure.Code == CURLE_COULDNT_CONNECT ||
      AFailure.Code == CURLE_PROXY)
    return true;
  // Until the proxy has answered CONNECT, the client speaks to the proxy alone: one that stalls, closes
  // the connection or answers no HTTP has failed.
  const CURLcode lCode = AFailure.Code;
  return AFailure.Tunnel && AFailure.ConnectStatus == 0 &&
         (lCode == CURLE_OPERATION_TIMEDOUT || lCode == CURLE_RECV_ERROR || lCode == CURLE_SEND_ERROR ||
          lCode == CURLE_GOT_NOTHING || lCode == CURLE_WEIRD_SERVER_REPLY);
}

} // namespace

bool ProxyRefusedTunnel(const TCurlFailure& AFailure)
{
  return AFailure.ConnectStatus != 0 && (AFailure.ConnectStatus < 200 || AFailure.ConnectStatus > 299);
}

std::string DescribeCurlFailure(const TCurlFailure& AFailure)
{
  if (ProxyRefusedTunnel(AFailure)) {
    std::string lText = "Proxy " + AFailure.Proxy + " refused CONNECT to " + AFailure.Target + ": status " +
                        std::to_string(AFailure.ConnectStatus);
    if (!AFailure.ProxyReason.empty())
      lText += " " + AFailure.ProxyReason;
    return lText;
  }
  if (AFailure.RequestStatus != 0) {
    std::string lText = "Proxy " + AFailure.Proxy + " refused the request to " + AFailure.Target + ": status " +
                        std::to_string(AFailure.RequestStatus);
    if (!AFailure.ProxyReason.empty())
      lText += " " + AFailure.ProxyReason;
    return lText;
  }
  if (AFailure.ResponseLimit > 0)
    return "Response from " + AFailure.Url + " exceeds the limit of " + std::to_string(AFailure.ResponseLimit) +
           " bytes";
  if (IsProxyHop(AFailure))
    return "Proxy " + AFailure.Proxy + " failed for " + AFailure.Url + ": " + CodeText(AFailure);
  std::string lText = "Request to " + AFailure.Url;
  if (!AFailure.Proxy.empty())
    lText += " through proxy " + AFailure.Proxy;
  return lText + " failed: " + CodeText(AFailure);
}
