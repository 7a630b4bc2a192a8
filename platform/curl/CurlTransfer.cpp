#include "platform/curl/CurlTransfer.h"
#include "platform/rtl/PeerText.h"
#include "platform/rtl/SysUtils.h"

#include "platform/curl/CaStore.h"
#include "platform/curl/CurlError.h"
#include "platform/curl/CurlFailure.h"
#include "platform/curl/CurlLibrary.h"
#include "platform/curl/CurlUrl.h"
#include "platform/curl/SystemProxy.h"

#include <algorithm>
#include <cctype>

namespace {

template <class T> void Set(CURL* AHandle, CURLoption AOption, T AValue)
{
  const CURLcode lCode = Curl().EasySetopt(AHandle, AOption, AValue);
  if (lCode != CURLE_OK)
    throw ECurlError(lCode, std::string("Request could not be prepared: ") + Curl().EasyStrerror(lCode));
}

std::string Trim(const std::string& AText)
{
  const auto lBegin = AText.find_first_not_of(" \t\r\n");
  if (lBegin == std::string::npos)
    return {};
  const auto lEnd = AText.find_last_not_of(" \t\r\n");
  return AText.substr(lBegin, lEnd - lBegin + 1);
}

void ReplaceAll(std::string& AText, const std::string& AFrom, const std::string& ATo)
{
  if (AFrom.empty())
    return;
  for (auto lPos = AText.find(AFrom); lPos != std::string::npos; lPos = AText.find(AFrom, lPos + ATo.size()))
    AText.replace(lPos, AFrom.size(), ATo);
}

// A peer may send a reason of up to 100 KB and any bytes but LF; error texts show it on one line.
constexpr std::size_t cReasonLength = 200;

// "HTTP/1.1 407 Proxy Authentication Required" gives "Proxy Authentication Required".
std::string ReasonOf(const std::string& AStatusLine)
{
  const auto lCode = AStatusLine.find(' ');
  if (lCode == std::string::npos)
    return {};
  const auto lReason = AStatusLine.find(' ', lCode + 1);
  return lReason == std::string::npos
             ? std::string()
             : PeerText(std::string_view(AStatusLine).substr(lReason + 1), cReasonLength, TPeerTextLines::Join);
}

std::int64_t Milliseconds(std::chrono::milliseconds AValue)
{
  // curl reads 0 as "no limit"; every request here has one.
  return std::max<std::int64_t>(AValue.count(), 1);
}

} // namespace

TCurlTransfer::TCurlTransfer(std::string AMethod, std::string AUrl) : FMethod(std::move(AMethod)), FUrl(std::move(AUrl))
{
  Set(FHandle.Get(), CURLOPT_PRIVATE, static_cast<void*>(this));
}

TCurlTransfer* TCurlTransfer::Of(CURL* AHandle)
{
  void* lTransfer = nullptr;
  if (!AHandle || Curl().EasyGetinfo(AHandle, CURLINFO_PRIVATE, &lTransfer) != CURLE_OK)
    return nullptr;
  return static_cast<TCurlTransfer*>(lTransfer);
}

void TCurlTransfer::AddHeader(const std::string& AName, const std::string& AValue)
{
  if (SameTextIgnoringCase(AName, "Content-Type"))
    FHasContentType = true;
  // "Name;" is curl's way to send a header with an empty value; "Name:" would remove it.
  FHeaderLines.push_back(AValue.empty() ? AName + ";" : AName + ": " + AValue);
}

void TCurlTransfer::SetBody(TBytes ABody)
{
  FBody = std::move(ABody);
}

void TCurlTransfer::UseSystemProxy()
{
  FProxy = TCurlProxy{};
  try {
    FProxy.Url =
        SystemProxyFor(FUrl, std::chrono::milliseconds(Milliseconds(FTimeouts.Connect)), "the connect timeout");
  } catch (const ESystemProxyError& E) {
    throw ECurlError(E.TimedOut() ? CURLE_OPERATION_TIMEDOUT : CURLE_FAILED_INIT, E.what());
  }
}

TCurlResponse TCurlTransfer::Perform()
{
  Configure();
  const CURLcode lCode = Curl().EasyPerform(FHandle.Get());
  if (FCallbackError)
    std::rethrow_exception(std::exchange(FCallbackError, nullptr));
  if (lCode != CURLE_OK)
    Fail(lCode);
  long lStatus = 0;
  Curl().EasyGetinfo(FHandle.Get(), CURLINFO_RESPONSE_CODE, &lStatus);
  long lConnectStatus = 0;
  Curl().EasyGetinfo(FHandle.Get(), CURLINFO_HTTP_CONNECTCODE, &lConnectStatus);
  // Without a tunnel the proxy answers in the server's place; only a proxy asks for proxy credentials.
  // Through an open tunnel every answer is the server's.
  if (lStatus == 407 && !FProxy.Url.empty() && lConnectStatus == 0)
    Fail(CURLE_OK, lStatus);
  FResponse.StatusCode = lStatus;
  FResponse.StatusReason = FLastReason;
  return std::move(FResponse);
}

void TCurlTransfer::Configure()
{
  CURL* lHandle = FHandle.Get();
  Set(lHandle, CURLOPT_URL, FUrl.c_str());
  Set(lHandle, CURLOPT_NOSIGNAL, 1L);
  Set(lHandle, CURLOPT_PROTOCOLS_STR, "http,https");
  Set(lHandle, CURLOPT_FOLLOWLOCATION, 0L);
  Set(lHandle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  Set(lHandle, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  Set(lHandle, CURLOPT_ERRORBUFFER, FErrorBuffer);
  Set(lHandle, CURLOPT_HEADERFUNCTION, &TCurlTransfer::OnHeader);
  Set(lHandle, CURLOPT_HEADERDATA, static_cast<void*>(this));
  Set(lHandle, CURLOPT_WRITEFUNCTION, &TCurlTransfer::OnWrite);
  Set(lHandle, CURLOPT_WRITEDATA, static_cast<void*>(this));
  Set(lHandle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(Milliseconds(FTimeouts.Connect)));
  Set(lHandle, CURLOPT_TIMEOUT_MS, static_cast<long>(Milliseconds(FTimeouts.Request)));
  // At a timeout curl would otherwise wait for its resolver thread, which waits for a name server that
  // may never answer; the thread is left to end on its own.
  Set(lHandle, CURLOPT_QUICK_EXIT, 1L);
  if (!FUserAgent.empty())
    Set(lHandle, CURLOPT_USERAGENT, FUserAgent.c_str());
  if (FOnProgress) {
    Set(lHandle, CURLOPT_XFERINFOFUNCTION, &TCurlTransfer::OnXferInfo);
    Set(lHandle, CURLOPT_XFERINFODATA, static_cast<void*>(this));
    Set(lHandle, CURLOPT_NOPROGRESS, 0L);
  }
  ApplyCaStore(lHandle, CaStoreFromEnvironment());
  ConfigureMethod();
  ConfigureProxy();
}

void TCurlTransfer::ConfigureMethod()
{
  CURL* lHandle = FHandle.Get();
  TCurlSlist lList;
  for (const std::string& lLine : FHeaderLines)
    lList.Append(lLine);
  // No "Expect: 100-continue" round trip, and no form content type that the caller did not ask for.
  lList.Append("Expect:");
  if (FMethod == "GET" && FBody.empty()) {
    Set(lHandle, CURLOPT_HTTPGET, 1L);
  } else if (FMethod == "HEAD") {
    Set(lHandle, CURLOPT_NOBODY, 1L);
  } else {
    if (!FHasContentType)
      lList.Append("Content-Type:");
    Set(lHandle, CURLOPT_POST, 1L);
    Set(lHandle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(FBody.size()));
    Set(lHandle, CURLOPT_POSTFIELDS, FBody.empty() ? "" : reinterpret_cast<const char*>(FBody.data()));
    if (FMethod != "POST")
      Set(lHandle, CURLOPT_CUSTOMREQUEST, FMethod.c_str());
  }
  FHeaderList = std::move(lList);
  Set(lHandle, CURLOPT_HTTPHEADER, FHeaderList.Get());
}

void TCurlTransfer::ConfigureProxy()
{
  CURL* lHandle = FHandle.Get();
  const bool lCredentials = !FProxy.User.empty() || !FProxy.Password.empty();
  // curl would let credentials in the URL (a proxy variable's) win over the ones given apart.
  const std::string lUrl = lCredentials && !FProxy.Url.empty() ? RedactUrl(FProxy.Url) : FProxy.Url;
  Set(lHandle, CURLOPT_PROXY, lUrl.c_str());
  Set(lHandle, CURLOPT_NOPROXY, FProxy.NoProxy.c_str());
  if (!lCredentials)
    return;
  Set(lHandle, CURLOPT_PROXYUSERNAME, FProxy.User.c_str());
  Set(lHandle, CURLOPT_PROXYPASSWORD, FProxy.Password.c_str());
  Set(lHandle, CURLOPT_PROXYAUTH, FProxy.AuthSchemes);
}

void TCurlTransfer::Fail(CURLcode ACode, long ARequestStatus)
{
  TCurlFailure lFailure;
  lFailure.Code = ACode;
  lFailure.Url = RedactUrl(FUrl);
  lFailure.Target = UrlHostPort(FUrl);
  lFailure.Proxy = FProxy.Url.empty() ? std::string() : UrlHostPort(FProxy.Url);
  lFailure.Tunnel = !lFailure.Proxy.empty() && lFailure.Url.starts_with("https://");
  lFailure.Detail = FErrorBuffer;
  ReplaceAll(lFailure.Detail, FProxy.Url, lFailure.Proxy);
  ReplaceAll(lFailure.Detail, FUrl, lFailure.Url);
  Curl().EasyGetinfo(FHandle.Get(), CURLINFO_HTTP_CONNECTCODE, &lFailure.ConnectStatus);
  long lOsError = 0;
  Curl().EasyGetinfo(FHandle.Get(), CURLINFO_OS_ERRNO, &lOsError);
  lFailure.OsError = static_cast<int>(lOsError);
  lFailure.RequestStatus = ARequestStatus;
  lFailure.ProxyReason = FLastReason;
  if (FTooLarge)
    lFailure.ResponseLimit = FMaxResponseSize;
  throw ECurlError(ACode, DescribeCurlFailure(lFailure),
                   ProxyRefusedTunnel(lFailure) ? lFailure.ConnectStatus : ARequestStatus);
}

void TCurlTransfer::HeaderLine(std::string ALine)
{
  while (!ALine.empty() && (ALine.back() == '\n' || ALine.back() == '\r'))
    ALine.pop_back();
  if (ALine.starts_with("HTTP/")) {
    // Each status line opens a new header block (a proxy's CONNECT answer, 100 Continue, the answer).
    FResponse.Headers.clear();
    FLastReason = ReasonOf(ALine);
    return;
  }
  if (ALine.empty())
    return;
  if ((ALine.front() == ' ' || ALine.front() == '\t') && !FResponse.Headers.empty()) {
    FResponse.Headers.back().second += " " + Trim(ALine);
    return;
  }
  const auto lColon = ALine.find(':');
  if (lColon == std::string::npos)
    return;
  FResponse.Headers.emplace_back(Trim(ALine.substr(0, lColon)), Trim(ALine.substr(lColon + 1)));
}

std::size_t TCurlTransfer::OnHeader(char* AData, std::size_t ASize, std::size_t ACount, void* ATransfer)
{
  auto* lSelf = static_cast<TCurlTransfer*>(ATransfer);
  try {
    lSelf->HeaderLine(std::string(AData, ASize * ACount));
    return ASize * ACount;
  } catch (...) {
    lSelf->FCallbackError = std::current_exception();
    return 0;
  }
}

std::size_t TCurlTransfer::OnWrite(char* AData, std::size_t ASize, std::size_t ACount, void* ATransfer)
{
  auto* lSelf = static_cast<TCurlTransfer*>(ATransfer);
  const std::size_t lCount = ASize * ACount;
  TBytes& lBody = lSelf->FResponse.Body;
  if (static_cast<std::int64_t>(lBody.size() + lCount) > lSelf->FMaxResponseSize) {
    lSelf->FTooLarge = true;
    return 0;
  }
  try {
    lBody.insert(lBody.end(), AData, AData + lCount);
    return lCount;
  } catch (...) {
    lSelf->FCallbackError = std::current_exception();
    return 0;
  }
}

int TCurlTransfer::OnXferInfo(void* ATransfer, curl_off_t ADownTotal, curl_off_t ADownNow, curl_off_t AUpTotal,
                              curl_off_t AUpNow)
{
  auto* lSelf = static_cast<TCurlTransfer*>(ATransfer);
  try {
    lSelf->FOnProgress(TCurlProgress{AUpNow, AUpTotal, ADownNow, ADownTotal});
    return 0;
  } catch (...) {
    lSelf->FCallbackError = std::current_exception();
    return 1;
  }
}
