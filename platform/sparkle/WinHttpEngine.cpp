/*
 * Runs one request of the WinHTTP engine. Execute makes a TWinHttpRequest for the method and URL.
 * Prepare then copies headers, body, timeouts, proxy and progress onto its transfer and calls the
 * hook, and the result of Perform becomes a TWinHttpResponse. Curl errors are raised again as
 * EWinHttpClientException carrying the CURLcode.
 */
#include "platform/sparkle/WinHttpEngine.h"

#include "platform/curl/CurlError.h"
#include "platform/sparkle/WinHttpClientException.h"
#include "platform/sparkle/WinHttpRequest.h"
#include "platform/sparkle/WinHttpResponse.h"

namespace {

void Prepare(TWinHttpRequest& ARequest, const TWinHttpEngine& AEngine, const THttpRequest& AHttpRequest,
             const TProgressEvent& AOnProgress)
{
  TCurlTransfer& lTransfer = ARequest.Transfer;
  for (const auto& [lName, lValue] : AHttpRequest.Headers())
    lTransfer.AddHeader(lName, lValue);
  lTransfer.SetBody(AHttpRequest.Content());
  // Before the system proxy: the connect timeout bounds its lookup.
  lTransfer.SetTimeouts({AEngine.ConnectTimeout, AEngine.RequestTimeout});
  if (AEngine.ProxyMode == THttpProxyMode::Auto)
    lTransfer.UseSystemProxy();
  else
    WinHttpSetProxyOption(&ARequest, {AEngine.ProxyName, AEngine.ProxyBypass});
  lTransfer.SetOnProgress(AOnProgress);
  // The hook runs after the engine's settings, so the proxy calls it makes replace the engine's
  // own.
  if (AEngine.BeforeWinHttpSendRequest)
    AEngine.BeforeWinHttpSendRequest(&ARequest);
}

} // namespace

std::unique_ptr<THttpResponse> TWinHttpEngine::Execute(THttpRequest& ARequest, const TProgressEvent& AOnProgress)
{
  try {
    // The handle given to the hook points at this local, which ends when Execute returns or
    // raises.
    TWinHttpRequest lRequest(ARequest.Method(), ARequest.Uri());
    Prepare(lRequest, *this, ARequest, AOnProgress);
    return std::make_unique<TWinHttpResponse>(lRequest.Transfer.Perform());
  } catch (const ECurlError& E) {
    throw EWinHttpClientException(static_cast<int>(E.Code()), E.what());
  }
}
