/*
 * Scripts a proxy that asks for Basic credentials, then echoes the request that brings them in the
 * reason phrase of its 407. The script reads requests on one connection until one carries
 * Proxy-Authorization, in any letter case. Earlier requests get a plain 407 and the loop goes on;
 * the echoing answer is written with Connection: close and ends the script.
 */
#include "tests/support/EchoingProxy.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

std::string Lower(const std::string& AText)
{
  std::string lLower(AText.size(), '\0');
  // The cast to unsigned char matters because tolower on a negative char is undefined.
  std::transform(AText.begin(), AText.end(), lLower.begin(), [](unsigned char C) { return std::tolower(C); });
  return lLower;
}

bool HasProxyAuthorization(const std::string& ARequest)
{
  return Lower(ARequest).find("\r\nproxy-authorization:") != std::string::npos;
}

// The request's head on one line: a reason phrase cannot hold a line break.
std::string HeadOnOneLine(const std::string& ARequest)
{
  // Without a blank line, find gives npos and the whole request is taken.
  std::string lHead = ARequest.substr(0, ARequest.find("\r\n\r\n"));
  std::replace(lHead.begin(), lHead.end(), '\r', ' ');
  std::replace(lHead.begin(), lHead.end(), '\n', ' ');
  return lHead;
}

// The password of the request's "Proxy-Authorization: Basic <token>".
std::string SentPassword(const std::string& ARequest)
{
  const std::string cField = "\r\nproxy-authorization: basic ";
  const auto lStart = Lower(ARequest).find(cField);
  if (lStart == std::string::npos)
    return {};
  const std::string lToken =
      ARequest.substr(lStart + cField.size(), ARequest.find("\r\n", lStart + 2) - (lStart + cField.size()));
  std::vector<unsigned char> lDecoded(lToken.size() + 1);
  const int lLength = EVP_DecodeBlock(lDecoded.data(), reinterpret_cast<const unsigned char*>(lToken.data()),
                                      static_cast<int>(lToken.size()));
  const std::string lCredentials(lDecoded.begin(), lDecoded.begin() + std::max(lLength, 0));
  // The decoder leaves a NUL for each "=" of padding.
  const std::string lText = lCredentials.substr(0, lCredentials.find('\0'));
  // With no colon, find gives npos and npos + 1 wraps to 0, so the whole decoded text is returned.
  return lText.substr(lText.find(':') + 1);
}

std::string Reason(const std::string& ARequest, TEcho AEcho)
{
  if (AEcho == TEcho::Head)
    return "You sent: " + HeadOnOneLine(ARequest);
  return "Password " + SentPassword(ARequest) + " refused; you sent: " + HeadOnOneLine(ARequest);
}

} // namespace

TScriptedPeer::TScript EchoingProxyScript(TEcho AEcho)
{
  return [AEcho](TPeerConnection& AConnection) {
    while (const std::optional<std::string> lRequest = AConnection.ReadRequest()) {
      if (!HasProxyAuthorization(*lRequest)) {
        AConnection.Write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                          "Proxy-Authenticate: Basic realm=\"echo\"\r\nContent-Length: 0\r\n\r\n");
        continue;
      }
      AConnection.Write(
          "HTTP/1.1 407 " + Reason(*lRequest, AEcho) +
          "\r\nProxy-Authenticate: Basic realm=\"echo\"\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      return;
    }
  };
}
