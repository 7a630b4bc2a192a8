#include "platform/curl/CurlTransfer.h"
#include "platform/rtl/HeaderList.h"
#include "platform/rtl/PeerText.h"
#include "platform/rtl/SysUtils.h"

#include "platform/curl/CaStore.h"
#include "platform/curl/CurlError.h"
#include "platform/curl/CurlFailure.h"
#include "platform/curl/CurlLibrary.h"
#include "platform/curl/CurlUrl.h"
#include "platform/curl/SystemProxy.h"

#include <algorithm>
#include <string_view>

namespace {

template <class T> void Set(CURL* AHandle, CURLoption AOption, T AValue)
{
  const CURLcode lCode = Curl().EasySetopt(AHandle, AOption, AValue);
  if (lCode != CURLE_OK)
    throw ECurlError(lCode, std::string("Request could not be prepared: ") + Curl().EasyStrerror(lCode));
}

// A header with CR or LF would end early, and what follows the break would be a header of its own; a
// null character would cut it short.
void CheckHeader(const std::string& AUrl, const std::string& AName, const std::string& AValue)
{
  constexpr std::string_view cBreaks("\r\n\0", 3);
  if (AName.find_first_of(cBreaks) == std::string::npos && AValue.find_first_of(cBreaks) == std::string::npos)
    return;
  throw ECurlError(CURLE_BAD_FUNCTION_ARGUMENT, "Request to " + RedactUrl(AUrl) + " not sent: its header \"" +
                                                    TPeerTextGate().Line(AName) +
                                                    "\" holds a line break or a null character");
}

bool IsTunnel(const TCurlProxy& AProxy, const std::string& AUrl)
{
  return !AProxy.Url.empty() && AUrl.size() > 8 && SameTextIgnoringCase(AUrl.substr(0, 8), "https://");
}

// libcurl holds one line of a proxy's answer to CONNECT, and one trailer line, up to this many bytes.
constexpr std::int64_t cConnectHeaderLine = 16 * 1024;
constexpr std::int64_t cTrailerLine = 4 * 1024;
// libcurl reads a chunk size of at most this many hexadecimal digits, leading zeros included.
constexpr std::int64_t cChunkSizeDigits = 16;

// The longest header line that libcurl takes in ASection's state; 0 when it did not refuse one. libcurl
// refuses a line of a server's head past CURL_MAX_HTTP_HEADER with its code for "out of memory", a trailer
// line with a text of "out of memory", a line of a proxy's answer to CONNECT with a text of its own.
std::int64_t RejectedHeaderLine(CURLcode ACode, const std::string& ADetail, const TCurlHeaderSection& ASection)
{
  if (ASection.AtProxy())
    return ACode == CURLE_RECV_ERROR && ADetail.find("CONNECT response too large") != std::string::npos
               ? cConnectHeaderLine
               : 0;
  if (ASection.InHead())
    return ACode == CURLE_OUT_OF_MEMORY ? CURL_MAX_HTTP_HEADER : 0;
  return ACode == CURLE_RECV_ERROR && ADetail.find("Out of memory in chunked-encoding") != std::string::npos
             ? cTrailerLine
             : 0;
}

std::int64_t Milliseconds(std::chrono::milliseconds AValue)
{
  // curl reads 0 as "no limit"; every request here has one.
  return std::max<std::int64_t>(AValue.count(), 1);
}

} // namespace

TCurlTransfer::TCurlTransfer(std::string AMethod, std::string AUrl) : FMethod(std::move(AMethod)), FUrl(std::move(AUrl))
{
}

void TCurlTransfer::AddHeader(const std::string& AName, const std::string& AValue)
{
  CheckHeader(FUrl, AName, AValue);
  if (SameTextIgnoringCase(AName, "Content-Type"))
    FHasContentType = true;
  // "Name;" is curl's way to send a header with an empty value; "Name:" would remove it.
  FHeaderLines.push_back(AValue.empty() ? AName + ";" : AName + ": " + AValue);
}

void TCurlTransfer::SetUserAgent(std::string AUserAgent)
{
  CheckHeader(FUrl, "User-Agent", AUserAgent);
  FUserAgent = std::move(AUserAgent);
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
  CURLcode lCode = Run();
  if (RetryWithBasic(lCode)) {
    // Both tries together stay within the request timeout.
    curl_off_t lTaken = 0;
    Curl().EasyGetinfo(FHandle.Get(), CURLINFO_TOTAL_TIME_T, &lTaken);
    const std::int64_t lLeft = Milliseconds(FTimeouts.Request) - static_cast<std::int64_t>(lTaken / 1000);
    Set(FHandle.Get(), CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(lLeft, 1)));
    Set(FHandle.Get(), CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
    lCode = Run();
  }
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
  FResponse.StatusReason = FSection.Reason();
  FResponse.Headers = std::move(FSection.Headers());
  FResponse.Gate = FGate;
  return std::move(FResponse);
}

CURLcode TCurlTransfer::Run()
{
  FResponse = TCurlResponse{};
  FSection = TCurlHeaderSection(IsTunnel(FProxy, FUrl), FGate);
  FChunkLines = TCurlChunkLines{};
  FTooLarge = false;
  FChunkLineTooLong = false;
  FErrorBuffer[0] = '\0';
  const CURLcode lCode = Curl().EasyPerform(FHandle.Get());
  if (FCallbackError)
    std::rethrow_exception(std::exchange(FCallbackError, nullptr));
  return lCode;
}

// Free to pick the scheme, curl sends the first CONNECT without credentials to learn which one the proxy
// takes. A proxy that then asks for Basic alone and closes the connection without saying so leaves curl
// no connection to answer on; sent at once, the credentials get through. Every other scheme stays curl's.
bool TCurlTransfer::RetryWithBasic(CURLcode ACode) const
{
  const bool lClosed = ACode == CURLE_RECV_ERROR || ACode == CURLE_SEND_ERROR || ACode == CURLE_GOT_NOTHING;
  const bool lCredentials = !FProxy.User.empty() || !FProxy.Password.empty();
  return lClosed && lCredentials && FProxy.AuthSchemes != CURLAUTH_BASIC &&
         (FProxy.AuthSchemes & CURLAUTH_BASIC) != 0 && !FSection.TooLarge() && FSection.ProxyAskedForBasicOnly();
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
  // The progress callback bounds the chunk lines, with the raw body bytes that only the debug callback sees.
  Set(lHandle, CURLOPT_XFERINFOFUNCTION, &TCurlTransfer::OnXferInfo);
  Set(lHandle, CURLOPT_XFERINFODATA, static_cast<void*>(this));
  Set(lHandle, CURLOPT_NOPROGRESS, 0L);
  Set(lHandle, CURLOPT_DEBUGFUNCTION, &TCurlTransfer::OnDebug);
  Set(lHandle, CURLOPT_DEBUGDATA, static_cast<void*>(this));
  Set(lHandle, CURLOPT_VERBOSE, 1L);
  FCertStore = CertStoreFromEnvironment();
  ApplyCaStore(lHandle, FCertStore);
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
  // Those of a proxy variable's URL go out too when none are given apart.
  const TUrlCredentials lSent =
      lCredentials ? TUrlCredentials{FProxy.User, FProxy.Password} : UrlCredentials(FProxy.Url);
  const bool lSends = !FProxy.Url.empty() && (!lSent.User.empty() || !lSent.Password.empty());
  FGate = lSends ? TPeerTextGate(lSent.User, lSent.Password) : TPeerTextGate();
  // curl would let credentials in the URL win over the ones given apart.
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
  lFailure.Tunnel = IsTunnel(FProxy, FUrl);
  const std::string lDetail = ReplaceAll(ReplaceAll(FErrorBuffer, FProxy.Url, lFailure.Proxy), FUrl, lFailure.Url);
  // curl's own words name hosts and ports, which no hiding may touch, and may quote a server's certificate:
  // cleaned as a peer's text, but with nothing to hide. The error buffer bounds its length.
  lFailure.Detail = TPeerTextGate().Text(lDetail);
  Curl().EasyGetinfo(FHandle.Get(), CURLINFO_HTTP_CONNECTCODE, &lFailure.ConnectStatus);
  long lOsError = 0;
  Curl().EasyGetinfo(FHandle.Get(), CURLINFO_OS_ERRNO, &lOsError);
  lFailure.OsError = static_cast<int>(lOsError);
  lFailure.RequestStatus = ARequestStatus;
  lFailure.ProxyReason = FSection.Reason();
  if (IsCertificateFailure(ACode))
    lFailure.StoreProblems = CertStoreProblems(FCertStore);
  FindLimit(lFailure);
  const long lProxyStatus =
      lFailure.Limit == TCurlLimit::None && ProxyRefusedTunnel(lFailure) ? lFailure.ConnectStatus : ARequestStatus;
  throw ECurlError(ACode, DescribeCurlFailure(lFailure), lProxyStatus);
}

void TCurlTransfer::FindLimit(TCurlFailure& AFailure)
{
  AFailure.AtProxy = FSection.AtProxy();
  if (!AFailure.AtProxy)
    Curl().EasyGetinfo(FHandle.Get(), CURLINFO_RESPONSE_CODE, &AFailure.Status);
  // A flag counts only where its callback's refusal ended the transfer, not curl's own error after it.
  const bool lWriteRefused = AFailure.Code == CURLE_WRITE_ERROR;
  if (lWriteRefused && FSection.TooLarge()) {
    AFailure.Limit = TCurlLimit::HeaderSection;
    AFailure.LimitBytes = TCurlHeaderSection::cLimit;
  } else if (const std::int64_t lLine = RejectedHeaderLine(AFailure.Code, FErrorBuffer, FSection)) {
    AFailure.Limit = FSection.InHead() ? TCurlLimit::HeaderLine : TCurlLimit::TrailerLine;
    AFailure.LimitBytes = lLine;
  } else if (AFailure.Code == CURLE_RECV_ERROR && std::string_view(FErrorBuffer).starts_with("Too long hexadecimal")) {
    AFailure.Limit = TCurlLimit::ChunkSizeDigits;
    AFailure.LimitBytes = cChunkSizeDigits;
  } else if (AFailure.Code == CURLE_ABORTED_BY_CALLBACK && FChunkLineTooLong) {
    AFailure.Limit = TCurlLimit::ChunkLine;
    AFailure.LimitBytes = TCurlChunkLines::cLimit;
  } else if (lWriteRefused && FTooLarge) {
    AFailure.Limit = TCurlLimit::Body;
    AFailure.LimitBytes = FMaxResponseSize;
  } else if (lWriteRefused && !AFailure.AtProxy) {
    // Every write that we refuse has set a flag above: this one curl's decoder refused.
    AFailure.TrailingEncoding = FGate.Line(HeaderValue(FSection.Headers(), "Content-Encoding"));
  }
}

std::size_t TCurlTransfer::OnHeader(char* AData, std::size_t ASize, std::size_t ACount, void* ATransfer)
{
  auto* lSelf = static_cast<TCurlTransfer*>(ATransfer);
  try {
    const std::size_t lCount = ASize * ACount;
    if (!lSelf->FSection.InHead())
      lSelf->FChunkLines.Trailer(lCount);
    return lSelf->FSection.Add(std::string_view(AData, lCount)) ? lCount : 0;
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
  if (!lSelf->FChunkLines.Check(ADownNow)) {
    lSelf->FChunkLineTooLong = true;
    return 1;
  }
  if (!lSelf->FOnProgress)
    return 0;
  try {
    lSelf->FOnProgress(TTransferProgress{AUpNow, AUpTotal, ADownNow, ADownTotal});
    return 0;
  } catch (...) {
    lSelf->FCallbackError = std::current_exception();
    return 1;
  }
}

int TCurlTransfer::OnDebug(CURL*, curl_infotype AType, char*, std::size_t ASize, void* ATransfer)
{
  if (AType == CURLINFO_DATA_IN)
    static_cast<TCurlTransfer*>(ATransfer)->FChunkLines.Raw(ASize);
  return 0;
}
