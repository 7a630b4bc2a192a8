#include "platform/remobjects/TROWinInetHTTPChannel.h"

#include "platform/remobjects/EROException.h"
#include "platform/windows/CurlError.h"

#include "platform/rtl/SysUtils.h"

namespace {

std::string HeaderOf(const TCurlResponse& AResponse, const std::string& AName)
{
  for (const auto& [lName, lValue] : AResponse.Headers)
    if (SameTextIgnoringCase(lName, AName))
      return lValue;
  return {};
}

} // namespace

TROTransportResponse TROWinInetHTTPChannel::IntDispatch(const TBytes& ARequest, const std::string& AContentType)
{
  TCurlTransfer lTransfer("POST", TargetURL());
  lTransfer.SetBody(ARequest);
  if (!AContentType.empty())
    lTransfer.AddHeader("Content-Type", AContentType);
  if (!FKeepAlive)
    lTransfer.AddHeader("Connection", "close");
  lTransfer.SetUserAgent(FUserAgent);
  lTransfer.SetTimeouts(FTimeouts);
  // The base refuses what is too large to be a message; the transport must not stop short of that.
  lTransfer.SetMaxResponseSize(static_cast<std::int64_t>(cMaxAnswerSize));
  // Always set, so that curl's own reading of the proxy variables never overrides the system settings.
  lTransfer.UseSystemProxy();
  if (!FProxyLogin.Username.empty()) {
    TCurlProxy lProxy = lTransfer.Proxy();
    lProxy.User = FProxyLogin.Username;
    lProxy.Password = FProxyLogin.Password;
    lTransfer.SetProxy(lProxy);
  }
  try {
    TCurlResponse lResponse = lTransfer.Perform();
    return {static_cast<int>(lResponse.StatusCode), HeaderOf(lResponse, "Content-Type"), std::move(lResponse.Body)};
  } catch (const ECurlError& E) {
    throw EROTransportError(E.what());
  }
}
