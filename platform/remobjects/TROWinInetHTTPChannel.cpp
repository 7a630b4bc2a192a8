#include "platform/remobjects/TROWinInetHTTPChannel.h"

#include "platform/curl/CurlError.h"
#include "platform/curl/CurlTransfer.h"
#include "platform/remobjects/EROException.h"
#include "platform/rtl/HeaderList.h"

TROTransportResponse TROWinInetHTTPChannel::IntDispatch(const TBytes& ARequest, const std::string& AContentType)
{
  // Reading the system proxy may fail as much as the request: both are the transport's errors.
  try {
    TCurlTransfer lTransfer("POST", TargetURL());
    Prepare(lTransfer, ARequest, AContentType);
    TCurlResponse lResponse = lTransfer.Perform();
    return {static_cast<int>(lResponse.StatusCode), HeaderValue(lResponse.Headers, "Content-Type"),
            std::move(lResponse.Body), lResponse.Gate};
  } catch (const ECurlError& E) {
    throw EROTransportError(E.what());
  }
}

void TROWinInetHTTPChannel::Prepare(TCurlTransfer& ATransfer, const TBytes& ARequest,
                                    const std::string& AContentType) const
{
  ATransfer.SetBody(ARequest);
  if (!AContentType.empty())
    ATransfer.AddHeader("Content-Type", AContentType);
  if (!FKeepAlive)
    ATransfer.AddHeader("Connection", "close");
  ATransfer.SetUserAgent(FUserAgent);
  // Before the system proxy: the connect timeout bounds its lookup.
  ATransfer.SetTimeouts(FTimeouts);
  // The base refuses what is too large to be a message; the transport must not stop short of that.
  ATransfer.SetMaxResponseSize(static_cast<std::int64_t>(cMaxAnswerSize));
  // Always set, so that curl's own reading of the proxy variables never overrides the system settings.
  ATransfer.UseSystemProxy();
  if (!FProxyLogin.Username.empty()) {
    TCurlProxy lProxy = ATransfer.Proxy();
    lProxy.User = FProxyLogin.Username;
    lProxy.Password = FProxyLogin.Password;
    ATransfer.SetProxy(lProxy);
  }
}
