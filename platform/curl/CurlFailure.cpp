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
  if (!AFailure.StoreProblems.empty())
    lText += " (" + AFailure.StoreProblems + ")";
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
  return AFailure.Tunnel && (AFailure.ConnectStatus == 0 || AFailure.AtProxy) &&
         (lCode == CURLE_OPERATION_TIMEDOUT || lCode == CURLE_RECV_ERROR || lCode == CURLE_SEND_ERROR ||
          lCode == CURLE_GOT_NOTHING || lCode == CURLE_WEIRD_SERVER_REPLY);
}

// "Response from <url> (status 200)", or its proxy's part in it.
std::string Source(const TCurlFailure& AFailure)
{
  if (AFailure.AtProxy)
    return "Proxy " + AFailure.Proxy + " failed for " + AFailure.Url + ": its answer to CONNECT";
  std::string lText = "Response from " + AFailure.Url;
  if (AFailure.Status != 0)
    lText += " (status " + std::to_string(AFailure.Status) + ")";
  return lText;
}

std::string DescribeLimit(const TCurlFailure& AFailure)
{
  std::string lText = Source(AFailure) + " exceeds the limit of ";
  if (AFailure.Limit == TCurlLimit::ChunkSizeDigits)
    return lText + std::to_string(AFailure.LimitBytes) + " hexadecimal digits for one chunk size";
  // A caller sets the body's limit, by the byte.
  if (AFailure.Limit == TCurlLimit::Body) {
    const std::string lSize = DescribeSize(AFailure.LimitBytes);
    lText += std::to_string(AFailure.LimitBytes) + " bytes";
    return lText + (lSize.ends_with(" bytes") ? "" : " (" + lSize + ")") + " for its body";
  }
  lText += DescribeSize(AFailure.LimitBytes);
  switch (AFailure.Limit) {
  case TCurlLimit::HeaderSection: return lText + " for its header section";
  case TCurlLimit::HeaderLine: return lText + " for one header line";
  case TCurlLimit::TrailerLine: return lText + " for one trailer line";
  case TCurlLimit::ChunkLine: return lText + " for one chunk-size line";
  case TCurlLimit::Body:
  case TCurlLimit::ChunkSizeDigits:
  case TCurlLimit::None: break;
  }
  return lText + " for its body";
}

} // namespace

std::string DescribeSize(std::int64_t ABytes)
{
  constexpr std::int64_t cKiB = 1024;
  if (ABytes > 0 && ABytes % (cKiB * cKiB) == 0)
    return std::to_string(ABytes / (cKiB * cKiB)) + " MiB";
  if (ABytes > 0 && ABytes % cKiB == 0)
    return std::to_string(ABytes / cKiB) + " KiB";
  return std::to_string(ABytes) + " bytes";
}

bool IsCertificateFailure(CURLcode ACode)
{
  return ACode == CURLE_PEER_FAILED_VERIFICATION || ACode == CURLE_SSL_CACERT_BADFILE;
}

bool ProxyRefusedTunnel(const TCurlFailure& AFailure)
{
  return AFailure.ConnectStatus != 0 && (AFailure.ConnectStatus < 200 || AFailure.ConnectStatus > 299);
}

std::string DescribeCurlFailure(const TCurlFailure& AFailure)
{
  // A limit first: an endless answer to CONNECT may well begin with a refusal's status.
  if (AFailure.Limit != TCurlLimit::None)
    return DescribeLimit(AFailure);
  if (!AFailure.TrailingEncoding.empty())
    return Source(AFailure) + " cannot be decoded: the " + AFailure.TrailingEncoding +
           " body holds data after the end of its compressed stream";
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
  if (IsProxyHop(AFailure))
    return "Proxy " + AFailure.Proxy + " failed for " + AFailure.Url + ": " + CodeText(AFailure);
  std::string lText = "Request to " + AFailure.Url;
  if (!AFailure.Proxy.empty())
    lText += " through proxy " + AFailure.Proxy;
  return lText + " failed: " + CodeText(AFailure);
}
