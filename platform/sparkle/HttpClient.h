#pragma once
// The HTTP client: sends a request through its engine, with a hook before sending and one after
// receiving that may replace the response.

#include "platform/sparkle/HttpEngine.h"

#include <functional>
#include <memory>
#include <string>

using THttpRequestProc = std::function<void(THttpRequest& ARequest)>;
using THttpResponseProc = std::function<void(THttpRequest& ARequest, std::unique_ptr<THttpResponse>& AResponse)>;

class THttpClient {
public:
  // With a TWinHttpEngine.
  THttpClient();
  explicit THttpClient(std::unique_ptr<THttpEngine> AEngine);
  THttpClient(const THttpClient&) = delete;
  THttpClient& operator=(const THttpClient&) = delete;

  THttpEngine& Engine() { return *FEngine; }

  // Called with each request, headers and body complete, before it is sent; raising aborts it.
  THttpRequestProc OnSendingRequest;
  // Called with each response, whatever its status; may replace it. When it raises, the response the
  // client holds is freed and the error reaches the caller.
  THttpResponseProc OnResponseReceived;
  TProgressEvent OnProgress;

  std::unique_ptr<THttpResponse> Send(THttpRequest& ARequest);

private:
  std::unique_ptr<THttpEngine> FEngine;
};
