/*
 * Builds a route from a URL and proxy settings and composes every failure text from the URL, the
 * target and ProxyHostPort. The constructor parses the URL first, so a bad URL fails before the
 * proxy is checked. The proxy port and credentials are read only when a proxy host is set.
 */
#include "platform/synapse/SynaRoute.h"

#include "platform/rtl/HostPort.h"
#include "platform/rtl/ProxyCredentials.h"

#include <tuple>

TSynaRoute::TSynaRoute(const std::string& AUrl, const TSynaProxySettings& AProxy)
    : FTarget(ParseURL(AUrl)), FUrl(AUrl), FProxyHost(AProxy.Host)
{
  if (!UsesProxy())
    return;
  if (AProxy.Port.empty())
    throw ESynapseError(TSynaFailure::Setup, "Proxy " + AProxy.Host + " has no port");
  // "user:password" or "host:password" typed as the address leaves the password in the port: the text
  // never quotes it.
  if (!TryParsePort(AProxy.Port, FProxyPort))
    throw ESynapseError(TSynaFailure::Setup, "Proxy port of proxy " + AProxy.Host + " is not a number from 1 to 65535");
  // An empty user means no Authorization value and the default gate, even when a password is set.
  if (AProxy.User.empty())
    return;
  FProxyAuthorization = BasicCredentials(AProxy.User, AProxy.Pass);
  FGate = TPeerTextGate(AProxy.User, AProxy.Pass);
}

std::string TSynaRoute::ProxyHostPort() const
{
  return BracketHost(FProxyHost) + ":" + std::to_string(FProxyPort);
}

std::string TSynaRoute::RequestTarget() const
{
  if (UsesProxy() && !Tunnels())
    return FTarget.Scheme + "://" + FTarget.HostHeader() + FTarget.Path;
  return FTarget.Path;
}

bool TSynaRoute::SameConnection(const TSynaRoute& ARoute) const
{
  // The path is not in the key, so different paths of one server share a connection, while changed
  // proxy credentials need a new one.
  const auto lKey = [](const TSynaRoute& A) {
    return std::tie(A.FTarget.Scheme, A.FTarget.Host, A.FTarget.Port, A.FProxyHost, A.FProxyPort,
                    A.FProxyAuthorization);
  };
  return lKey(*this) == lKey(ARoute);
}

std::string TSynaRoute::Through() const
{
  return UsesProxy() ? " through proxy " + ProxyHostPort() : std::string();
}

void TSynaRoute::FailAtServer(TSynaFailure AFailure, const std::string& ADetail) const
{
  throw ESynapseError(AFailure, "Request to " + FUrl + Through() + " failed: " + ADetail);
}

void TSynaRoute::FailResponse(TSynaFailure AFailure, const std::string& ADetail) const
{
  throw ESynapseError(AFailure, "Response from " + FUrl + Through() + " " + ADetail);
}

void TSynaRoute::FailAtProxy(TSynaFailure AFailure, const std::string& ADetail) const
{
  throw ESynapseError(AFailure, "Proxy " + ProxyHostPort() + " failed for " + FUrl + ": " + ADetail);
}

void TSynaRoute::ProxyRefused(int AStatus, const std::string& AReason) const
{
  const std::string lWhat = Tunnels() ? "CONNECT to " + FTarget.HostPort() : "the request to " + FUrl;
  std::string lText = "Proxy " + ProxyHostPort() + " refused " + lWhat + ": status " + std::to_string(AStatus);
  // The proxy's reason passes the gate before it is quoted; when nothing is left, the text ends at
  // the status.
  const std::string lReason = FGate.Line(AReason);
  if (!lReason.empty())
    lText += " " + lReason;
  throw ESynapseError(TSynaFailure::ProxyRefused, lText, AStatus);
}
