#pragma once
// The WinInet HTTP channel on libcurl: it posts the sealed request to TargetURL through the proxy that
// the system settings name (libproxy; direct when they name none, an error when they cannot be read within
// the connect timeout), with ProxyLogin as the proxy's credentials when its user name is not empty.

#include "platform/curl/CurlTimeouts.h"
#include "platform/remobjects/TROTransportChannel.h"

#include <string>

class TCurlTransfer;

struct TROProxyLogin {
  std::string Username;
  std::string Password;
};

class TROWinInetHTTPChannel : public TROTransportChannel {
public:
  TROWinInetHTTPChannel() = default;

  // Not sent when empty.
  const std::string& UserAgent() const { return FUserAgent; }
  void SetUserAgent(const std::string& AValue) { FUserAgent = AValue; }
  // Without it every request asks the server to close the connection after answering.
  bool KeepAlive() const { return FKeepAlive; }
  void SetKeepAlive(bool AValue) { FKeepAlive = AValue; }
  TROProxyLogin& ProxyLogin() { return FProxyLogin; }
  // Connect 15 s and whole request 30 s unless changed.
  const TCurlTimeouts& Timeouts() const { return FTimeouts; }
  void SetTimeouts(const TCurlTimeouts& AValue) { FTimeouts = AValue; }

protected:
  TROTransportResponse IntDispatch(const TBytes& ARequest, const std::string& AContentType) override;

private:
  void Prepare(TCurlTransfer& ATransfer, const TBytes& ARequest, const std::string& AContentType) const;

  std::string FUserAgent;
  bool FKeepAlive = false;
  TROProxyLogin FProxyLogin;
  TCurlTimeouts FTimeouts;
};
