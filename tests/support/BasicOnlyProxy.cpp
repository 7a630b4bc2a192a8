#include "tests/support/BasicOnlyProxy.h"

#include "platform/rtl/ProxyCredentials.h"

#include <cstdlib>

namespace {

bool HasCredentials(const std::string& ARequest, const std::string& AUser, const std::string& APassword)
{
  // The field must stand between line breaks, in exactly this letter case and spacing.
  return ARequest.find("\r\nProxy-Authorization: " + BasicCredentials(AUser, APassword) + "\r\n") != std::string::npos;
}

// "CONNECT 127.0.0.1:4443 HTTP/1.1" gives 4443; 0 for anything else.
int ConnectPort(const std::string& ARequest)
{
  if (!ARequest.starts_with("CONNECT 127.0.0.1:"))
    return 0;
  // 18 is the length of that prefix; atoi stops at the space before "HTTP", and gives 0 when no
  // digits follow.
  return std::atoi(ARequest.c_str() + 18);
}

} // namespace

TScriptedPeer::TScript BasicOnlyProxyScript(const std::string& AUser, const std::string& APassword)
{
  return [AUser, APassword](TPeerConnection& AConnection) {
    const std::optional<std::string> lRequest = AConnection.ReadRequest();
    if (!lRequest)
      return;
    const int lPort = ConnectPort(*lRequest);
    if (lPort == 0 || !HasCredentials(*lRequest, AUser, APassword)) {
      AConnection.Write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                        "Proxy-Authenticate: Basic realm=\"velmora\"\r\nContent-Length: 0\r\n\r\n");
      return;
    }
    AConnection.Write("HTTP/1.1 200 Connection established\r\n\r\n");
    AConnection.Tunnel(lPort);
  };
}

int ConnectsWithCredentials(const TScriptedPeer& AProxy, const std::string& AUser, const std::string& APassword)
{
  int lCount = 0;
  for (const std::string& lRequest : AProxy.Requests())
    lCount += ConnectPort(lRequest) != 0 && HasCredentials(lRequest, AUser, APassword) ? 1 : 0;
  return lCount;
}
