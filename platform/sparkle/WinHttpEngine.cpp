#include "platform/sparkle/WinHttpEngine.h"

#include "platform/sparkle/WinHttpClientException.h"
#include "platform/sparkle/WinHttpResponse.h"
#include "platform/curl/CurlError.h"
#include "platform/curl/CurlTransfer.h"
#include "platform/curl/WinHttp.h"

namespace {

void Prepare(TCurlTransfer& ATransfer, const TWinHttpEngine& AEngine, const THttpRequest& ARequest,
             const TProgressEvent& AOnProgress)
{
  for (const auto& [lName, lValue] : ARequest.Headers())
    ATransfer.AddHeader(lName, lValue);
  ATransfer.SetBody(ARequest.Content());
  // Before the system proxy: the connect timeout bounds its lookup.
  ATransfer.SetTimeouts({AEngine.ConnectTimeout, AEngine.RequestTimeout});
  if (AEngine.ProxyMode == THttpProxyMode::Auto)
    ATransfer.UseSystemProxy();
  else
    WinHttpSetProxyOption(ATransfer.Handle(), {AEngine.ProxyName, AEngine.ProxyBypass});
  if (AOnProgress)
    ATransfer.SetOnProgress([AOnProgress](const TCurlProgress& AProgress) {
      AOnProgress({AProgress.Sent, AProgress.SendTotal, AProgress.Received, AProgress.ReceiveTotal});
    });
  if (AEngine.BeforeWinHttpSendRequest)
    AEngine.BeforeWinHttpSendRequest(ATransfer.Handle());
}

} // namespace

std::unique_ptr<THttpResponse> TWinHttpEngine::Execute(THttpRequest& ARequest, const TProgressEvent& AOnProgress)
{
  try {
    TCurlTransfer lTransfer(ARequest.Method(), ARequest.Uri());
    Prepare(lTransfer, *this, ARequest, AOnProgress);
    return std::make_unique<TWinHttpResponse>(lTransfer.Perform());
  } catch (const ECurlError& E) {
    throw EWinHttpClientException(static_cast<int>(E.Code()), E.what());
  }
}
