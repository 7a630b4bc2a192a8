#pragma once
// One HTTP request over libcurl, shared by the curl-based stacks (the WinInet channel, the WinHTTP
// engine). It always sets the proxy explicitly ("" for direct), so curl's own reading of the proxy
// environment never overrides the caller's choice; it verifies certificates against the store of
// CaStore.h, bounds the time of every request, decodes gzip and deflate bodies, and turns a failure
// into an ECurlError that names the failing hop.

#include "platform/curl/CurlChunkLines.h"
#include "platform/curl/CurlHandle.h"
#include "platform/curl/CurlHeaderSection.h"
#include "platform/curl/CurlResponse.h"
#include "platform/curl/CurlTimeouts.h"
#include "platform/curl/CurlUrl.h"
#include "platform/rtl/CertStore.h"
#include "platform/rtl/TransferProgress.h"
#include "platform/rtl/Types.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TCurlProxy {
  std::string Url;     // curl proxy URL ("http://host:port"); "" for a direct connection
  std::string NoProxy; // curl's comma-separated list of hosts that bypass the proxy
  // Proxy credentials, used when either of the two is not empty, in place of any that Url holds.
  std::string User;
  std::string Password;
  unsigned long AuthSchemes = CURLAUTH_ANY;
};

struct TCurlFailure;

class TCurlTransfer {
public:
  static constexpr std::int64_t cDefaultMaxResponseSize = 64 * 1024 * 1024;

  // Raises ECurlError when no handle can be made.
  TCurlTransfer(std::string AMethod, std::string AUrl);
  TCurlTransfer(const TCurlTransfer&) = delete;
  TCurlTransfer& operator=(const TCurlTransfer&) = delete;

  // The handle, for tests of this layer that set options of their own before the request is sent.
  CURL* Handle() const { return FHandle.Get(); }

  // Raises ECurlError for a name or value that holds a line break: it would make a header of its own.
  void AddHeader(const std::string& AName, const std::string& AValue);
  void SetBody(TBytes ABody);
  // Raises ECurlError as AddHeader does.
  void SetUserAgent(std::string AUserAgent);
  void SetProxy(TCurlProxy AProxy) { FProxy = std::move(AProxy); }
  // The proxy that the system settings give for the URL (SystemProxy.h), without credentials. The connect
  // timeout set by then bounds the lookup; raises ECurlError when the settings cannot be read in time.
  void UseSystemProxy();
  const TCurlProxy& Proxy() const { return FProxy; }
  void SetTimeouts(const TCurlTimeouts& ATimeouts) { FTimeouts = ATimeouts; }
  // A body that grows past this many bytes (after decoding) fails the request.
  void SetMaxResponseSize(std::int64_t ASize) { FMaxResponseSize = ASize; }
  // Called while data moves; an exception it raises aborts the request and reaches Perform's caller.
  void SetOnProgress(std::function<void(const TTransferProgress&)> AOnProgress)
  {
    FOnProgress = std::move(AOnProgress);
  }

  // Sends the request and returns the server's answer, whatever its status. Raises ECurlError when no
  // answer arrives (connection, TLS, proxy, timeout, truncated or undecodable body), when an answer is
  // past a limit (a header section of 256 KiB with every hop's lines, a chunk line of 4 KiB, the body
  // size), and when the proxy refuses: a non-2xx answer to CONNECT, or a 407 to a request it forwards.
  // A proxy that asked for Basic alone and closed the connection on its 407 gets the request once more,
  // with the credentials sent at once.
  TCurlResponse Perform();

private:
  static std::size_t OnHeader(char* AData, std::size_t ASize, std::size_t ACount, void* ATransfer);
  static std::size_t OnWrite(char* AData, std::size_t ASize, std::size_t ACount, void* ATransfer);
  static int OnXferInfo(void* ATransfer, curl_off_t ADownTotal, curl_off_t ADownNow, curl_off_t AUpTotal,
                        curl_off_t AUpNow);
  static int OnDebug(CURL* AHandle, curl_infotype AType, char* AData, std::size_t ASize, void* ATransfer);

  CURLcode Run();
  bool RetryWithBasic(CURLcode ACode) const;
  void Configure();
  void ConfigureMethod();
  void ConfigureProxy();
  // ARequestStatus: a proxy's 407 to a request without a tunnel.
  [[noreturn]] void Fail(CURLcode ACode, long ARequestStatus = 0);
  void FindLimit(TCurlFailure& AFailure);

  TCurlHandle FHandle;
  TCurlSlist FHeaderList;
  std::string FMethod;
  std::string FUrl;
  std::vector<std::string> FHeaderLines;
  bool FHasContentType = false;
  TBytes FBody;
  std::string FUserAgent;
  TCurlProxy FProxy;
  TPeerTextGate FGate;   // hides the proxy credentials as sent
  TCertStore FCertStore; // as the request was given it, for a certificate error to explain
  TCurlTimeouts FTimeouts;
  std::int64_t FMaxResponseSize = cDefaultMaxResponseSize;
  std::function<void(const TTransferProgress&)> FOnProgress;

  TCurlResponse FResponse;
  TCurlHeaderSection FSection;
  TCurlChunkLines FChunkLines;
  bool FTooLarge = false;
  bool FChunkLineTooLong = false;
  std::exception_ptr FCallbackError;
  char FErrorBuffer[CURL_ERROR_SIZE] = {};
};
