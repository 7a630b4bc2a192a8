/*
 * Runs a request through the engine between the two hooks and passes OnProgress on to the engine.
 */
#include "platform/sparkle/HttpClient.h"

#include "platform/rtl/SysUtils.h"
#include "platform/sparkle/WinHttpEngine.h"

THttpClient::THttpClient() : THttpClient(std::make_unique<TWinHttpEngine>()) {}

THttpClient::THttpClient(std::unique_ptr<THttpEngine> AEngine) : FEngine(std::move(AEngine)) {}

std::unique_ptr<THttpResponse> THttpClient::Send(THttpRequest& ARequest)
{
  if (OnSendingRequest)
    OnSendingRequest(ARequest);
  std::unique_ptr<THttpResponse> lResponse = FEngine->Execute(ARequest, OnProgress);
  if (OnResponseReceived)
    OnResponseReceived(ARequest, lResponse);
  // Checked after the hook, which may replace or clear the response; an engine returning null with
  // no hook also ends here.
  if (!lResponse)
    throw Exception("HTTP response hook left no response for " + ARequest.Uri());
  return lResponse;
}
