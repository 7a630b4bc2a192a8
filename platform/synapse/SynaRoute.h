#pragma once
// Where one request of the socket HTTP client goes (the server, directly or through a proxy) and how
// its failures are told: every error text names the hop that failed, the server or the proxy, and
// never a credential.

#include "platform/synapse/ESynapseError.h"
#include "platform/synapse/SynaUrl.h"

#include "platform/rtl/PeerText.h"

#include <cstdint>
#include <string>

struct TSynaProxySettings {
  std::string Host; // empty: direct
  std::string Port; // a text, as entered; required with a host
  std::string User; // Basic credentials are sent when the user is not empty
  std::string Pass;
};

class TSynaRoute {
public:
  // Raises ESynapseError (Setup) for an invalid URL, and for a proxy host without a port or with a port
  // that is no number from 1 to 65535; the text names the proxy by its host and never quotes the port.
  TSynaRoute(const std::string& AUrl, const TSynaProxySettings& AProxy);

  const TSynaUrl& Target() const { return FTarget; }
  // The URL for error texts (it carries no user information: ParseURL refuses that).
  const std::string& Url() const { return FUrl; }
  bool UsesProxy() const { return !FProxyHost.empty(); }
  // An HTTPS request through a proxy goes through a CONNECT tunnel; plain HTTP is sent to the proxy.
  bool Tunnels() const { return UsesProxy() && FTarget.IsHttps(); }
  // Where the client connects: the proxy when there is one, else the server.
  const std::string& ConnectHost() const { return UsesProxy() ? FProxyHost : FTarget.Host; }
  std::uint16_t ConnectPort() const { return UsesProxy() ? FProxyPort : FTarget.Port; }
  std::string ProxyHostPort() const;
  // "Basic <base64>" when the proxy user is not empty, else empty.
  const std::string& ProxyAuthorization() const { return FProxyAuthorization; }
  // The request line's target: the path, or the absolute URL for plain HTTP through a proxy.
  std::string RequestTarget() const;
  // The gate for the peer's texts (a status reason, a content coding): it hides the credentials that
  // this route sends, which a proxy may echo.
  const TPeerTextGate& Gate() const { return FGate; }
  // True when a connection opened for this route can carry ARoute's request.
  bool SameConnection(const TSynaRoute& ARoute) const;

  // "Request to <url>[ through proxy <p>] failed: <detail>"
  [[noreturn]] void FailAtServer(TSynaFailure AFailure, const std::string& ADetail) const;
  // "Proxy <p> failed for <url>: <detail>"
  [[noreturn]] void FailAtProxy(TSynaFailure AFailure, const std::string& ADetail) const;
  // "Response from <url>[ through proxy <p>] <detail>"
  [[noreturn]] void FailResponse(TSynaFailure AFailure, const std::string& ADetail) const;
  // "Proxy <p> refused CONNECT to <host:port>: status <n> <reason>", or for a plain HTTP request
  // "Proxy <p> refused the request to <url>: status <n> <reason>"; the reason as a line of the gate.
  [[noreturn]] void ProxyRefused(int AStatus, const std::string& AReason) const;

private:
  std::string Through() const;

  TSynaUrl FTarget;
  std::string FUrl;
  std::string FProxyHost;
  std::uint16_t FProxyPort = 0;
  std::string FProxyAuthorization;
  TPeerTextGate FGate;
};
