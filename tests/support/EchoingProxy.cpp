#include "tests/support/EchoingProxy.h"

#include <algorithm>
#include <cctype>

namespace {

bool HasProxyAuthorization(const std::string& ARequest)
{
  std::string lLower(ARequest.size(), '\0');
  std::transform(ARequest.begin(), ARequest.end(), lLower.begin(), [](unsigned char C) { return std::tolower(C); });
  return lLower.find("\r\nproxy-authorization:") != std::string::npos;
}

// The request's head on one line: a reason phrase cannot hold a line break.
std::string HeadOnOneLine(const std::string& ARequest)
{
  std::string lHead = ARequest.substr(0, ARequest.find("\r\n\r\n"));
  std::replace(lHead.begin(), lHead.end(), '\r', ' ');
  std::replace(lHead.begin(), lHead.end(), '\n', ' ');
  return lHead;
}

} // namespace

TScriptedPeer::TScript EchoingProxyScript()
{
  return [](TPeerConnection& AConnection) {
    while (const std::optional<std::string> lRequest = AConnection.ReadRequest()) {
      if (!HasProxyAuthorization(*lRequest)) {
        AConnection.Write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                          "Proxy-Authenticate: Basic realm=\"echo\"\r\nContent-Length: 0\r\n\r\n");
        continue;
      }
      AConnection.Write(
          "HTTP/1.1 407 You sent: " + HeadOnOneLine(*lRequest) +
          "\r\nProxy-Authenticate: Basic realm=\"echo\"\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      return;
    }
  };
}
