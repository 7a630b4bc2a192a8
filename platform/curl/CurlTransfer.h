#pragma once
// One HTTP request over libcurl, shared by the curl-based stacks (the WinInet channel, the WinHTTP
// engine). It always sets the proxy explicitly ("" for direct), so curl's own reading of the proxy
// environment never overrides the caller's choice; it verifies certificates against the store of
// CaStore.h, bounds the time of every request, decodes gzip and deflate bodies, and turns a failure
// into an ECurlError that names the failing hop.

#include "platform/rtl/Types.h"
#include "platform/curl/CurlHandle.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TCurlTimeouts {
  std::chrono::milliseconds Connect{15000}; // to establish the connection (to the proxy, if any)
  std::chrono::milliseconds Request{30000}; // the whole request, connection included
};

struct TCurlProxy {
  std::string Url;     // curl proxy URL ("http://host:port"); "" for a direct connection
  std::string NoProxy; // curl's comma-separated list of hosts that bypass the proxy
  // Proxy credentials, used when either of the two is not empty, in place of any that Url holds.
  std::string User;
  std::string Password;
  unsigned long AuthSchemes = CURLAUTH_ANY;
};

struct TCurlProgress {
  std::int64_t Sent = 0;
  std::int64_t SendTotal = 0;
  std::int64_t Received = 0;
  std::int64_t ReceiveTotal = 0; // 0 while unknown
};

using THeaderList = std::vector<std::pair<std::string, std::string>>;

struct TCurlResponse {
  long StatusCode = 0;
  std::string StatusReason; // the peer's, as one line of at most 200 characters (platform/rtl/PeerText.h)
  THeaderList Headers;      // as received, in order; of the final response only
  TBytes Body;              // content encoding already decoded
};

class TCurlTransfer {
public:
  static constexpr std::int64_t cDefaultMaxResponseSize = 64 * 1024 * 1024;

  // Raises ECurlError when no handle can be made.
  TCurlTransfer(std::string AMethod, std::string AUrl);
  TCurlTransfer(const TCurlTransfer&) = delete;
  TCurlTransfer& operator=(const TCurlTransfer&) = delete;

  // The handle, for hooks that set options of their own before the request is sent.
  CURL* Handle() const { return FHandle.Get(); }
  // The transfer that owns AHandle; nullptr for a handle that is not a transfer's.
  static TCurlTransfer* Of(CURL* AHandle);

  const std::string& Method() const { return FMethod; }
  const std::string& Url() const { return FUrl; }

  void AddHeader(const std::string& AName, const std::string& AValue);
  void SetBody(TBytes ABody);
  void SetUserAgent(std::string AUserAgent) { FUserAgent = std::move(AUserAgent); }
  void SetProxy(TCurlProxy AProxy) { FProxy = std::move(AProxy); }
  // The proxy that the system settings give for the URL (SystemProxy.h), without credentials. The connect
  // timeout set by then bounds the lookup; raises ECurlError when the settings cannot be read in time.
  void UseSystemProxy();
  const TCurlProxy& Proxy() const { return FProxy; }
  void SetTimeouts(const TCurlTimeouts& ATimeouts) { FTimeouts = ATimeouts; }
  // A body that grows past this many bytes (after decoding) fails the request.
  void SetMaxResponseSize(std::int64_t ASize) { FMaxResponseSize = ASize; }
  // Called while data moves; an exception it raises aborts the request and reaches Perform's caller.
  void SetOnProgress(std::function<void(const TCurlProgress&)> AOnProgress) { FOnProgress = std::move(AOnProgress); }

  // Sends the request and returns the server's answer, whatever its status. Raises ECurlError when no
  // answer arrives (connection, TLS, proxy, timeout, truncated or oversized body) and when the proxy
  // refuses: a non-2xx answer to CONNECT, or a 407 to a request it forwards.
  TCurlResponse Perform();

private:
  static std::size_t OnHeader(char* AData, std::size_t ASize, std::size_t ACount, void* ATransfer);
  static std::size_t OnWrite(char* AData, std::size_t ASize, std::size_t ACount, void* ATransfer);
  static int OnXferInfo(void* ATransfer, curl_off_t ADownTotal, curl_off_t ADownNow, curl_off_t AUpTotal,
                        curl_off_t AUpNow);

  void HeaderLine(std::string ALine);
  void Configure();
  void ConfigureMethod();
  void ConfigureProxy();
  // ARequestStatus: a proxy's 407 to a request without a tunnel.
  [[noreturn]] void Fail(CURLcode ACode, long ARequestStatus = 0);

  TCurlHandle FHandle;
  TCurlSlist FHeaderList;
  std::string FMethod;
  std::string FUrl;
  std::vector<std::string> FHeaderLines;
  bool FHasContentType = false;
  TBytes FBody;
  std::string FUserAgent;
  TCurlProxy FProxy;
  TCurlTimeouts FTimeouts;
  std::int64_t FMaxResponseSize = cDefaultMaxResponseSize;
  std::function<void(const TCurlProgress&)> FOnProgress;

  TCurlResponse FResponse;
  std::string FLastReason; // of the last status line seen, a proxy's CONNECT answer included
  bool FTooLarge = false;
  std::exception_ptr FCallbackError;
  char FErrorBuffer[CURL_ERROR_SIZE] = {};
};
