#pragma once
// The WinHTTP engine of THttpClient, on the curl layer (platform/curl/CurlTransfer.h).

#include "platform/sparkle/HttpEngine.h"
#include "platform/sparkle/WinHttp.h"

#include <chrono>
#include <functional>
#include <string>

enum class THttpProxyMode {
  Auto,  // the system settings, through libproxy; read within ConnectTimeout or the request fails
  Custom // the named proxy ProxyName, bypassing ProxyBypass
};

class TWinHttpEngine : public THttpEngine {
public:
  THttpProxyMode ProxyMode = THttpProxyMode::Auto;
  // A WinHTTP proxy name: "host" or "host:port"; a name without a port means port 80.
  std::string ProxyName;
  // A WinHTTP bypass list; empty for none.
  std::string ProxyBypass;
  // Called for every request with its handle, after the engine's own settings and before sending; may
  // make the WinHTTP calls of WinHttp.h on it. What it raises aborts the request and reaches the caller.
  std::function<void(TWinHttpRequestHandle)> BeforeWinHttpSendRequest;
  std::chrono::milliseconds ConnectTimeout{15000};
  std::chrono::milliseconds RequestTimeout{30000};

  // Raises EWinHttpClientException when the request fails before an answer arrives.
  std::unique_ptr<THttpResponse> Execute(THttpRequest& ARequest, const TProgressEvent& AOnProgress) override;
};
