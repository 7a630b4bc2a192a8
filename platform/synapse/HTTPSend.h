#pragma once
// The socket HTTP client under the Synapse channel, on Boost.Beast over Asio: HTTP and HTTPS, directly
// or through a proxy (plain HTTP sent to it, HTTPS through a CONNECT tunnel, Basic proxy credentials
// when the proxy user is not empty). HTTPS uses the process-wide TLS layer of CustomSSL.h. Every request
// is bounded by a connect and a request timeout; gzip and deflate answers are decoded. With KeepAlive
// the connection carries the next request to the same place when the server allows it.

#include "platform/synapse/SynaConnection.h"
#include "platform/synapse/SynaRoute.h"

#include "platform/rtl/HeaderList.h"
#include "platform/rtl/Types.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

struct THTTPTimeouts {
  std::chrono::milliseconds Connect{15000}; // resolving, connecting, the proxy's tunnel, the TLS handshake
  std::chrono::milliseconds Request{30000}; // the whole request, connecting included
};

using THTTPHeaderList = THeaderList;

class THTTPSend {
public:
  static constexpr const char* cDefaultUserAgent = "Mozilla/4.0 (compatible; Synapse)";
  static constexpr const char* cDefaultProxyPort = "8080";
  static constexpr std::size_t cDefaultMaxResponseSize = 64 * 1024 * 1024;

  THTTPSend();
  ~THTTPSend();
  THTTPSend(const THTTPSend&) = delete;
  THTTPSend& operator=(const THTTPSend&) = delete;

  // An empty host sends directly; otherwise the port must be a number (an empty one is an error when
  // the request is sent, never a default).
  const std::string& ProxyHost() const { return FProxy.Host; }
  void SetProxyHost(const std::string& AValue) { FProxy.Host = AValue; }
  const std::string& ProxyPort() const { return FProxy.Port; }
  void SetProxyPort(const std::string& AValue) { FProxy.Port = AValue; }
  const std::string& ProxyUser() const { return FProxy.User; }
  void SetProxyUser(const std::string& AValue) { FProxy.User = AValue; }
  const std::string& ProxyPass() const { return FProxy.Pass; }
  void SetProxyPass(const std::string& AValue) { FProxy.Pass = AValue; }

  // Not sent when empty.
  const std::string& UserAgent() const { return FUserAgent; }
  void SetUserAgent(const std::string& AValue) { FUserAgent = AValue; }
  // The content type of a request body.
  const std::string& MimeType() const { return FMimeType; }
  void SetMimeType(const std::string& AValue) { FMimeType = AValue; }
  bool KeepAlive() const { return FKeepAlive; }
  void SetKeepAlive(bool AValue) { FKeepAlive = AValue; }
  const THTTPTimeouts& Timeouts() const { return FTimeouts; }
  void SetTimeouts(const THTTPTimeouts& AValue) { FTimeouts = AValue; }
  // An answer whose body (before or after decoding) grows past this many bytes fails.
  std::size_t MaxResponseSize() const { return FMaxResponseSize; }
  void SetMaxResponseSize(std::size_t AValue) { FMaxResponseSize = AValue; }

  // Sent with every request; a header of the client's own with the same name is replaced.
  THTTPHeaderList& Headers() { return FHeaders; }
  // The request body before HTTPMethod, the decoded answer's body after it.
  TBytes& Document() { return FDocument; }

  // Sends the request and reads the answer, whatever its status. Raises ESynapseError when no complete
  // answer arrives (setup, name resolution, connection, proxy refusal, TLS, certificate, timeout,
  // truncated, oversized or undecodable body); its text names the failing hop and never a credential.
  void HTTPMethod(const std::string& AMethod, const std::string& AURL);

  int ResultCode() const { return FResultCode; }
  // The status reason as a line of the gate.
  const std::string& ResultString() const { return FResultString; }
  // The gate for the last answer's texts: it hides the proxy credentials that its request sent.
  const TPeerTextGate& PeerTextGate() const { return FGate; }
  const THTTPHeaderList& ResponseHeaders() const { return FResponseHeaders; }
  // The first value of a response header, its name compared without regard to case; empty when missing.
  std::string ResponseHeader(const std::string& AName) const;

  // Empties the request headers, the document and the results.
  void Clear();

private:
  TSynaConnection::TRequest BuildRequest(const std::string& AMethod, const TSynaRoute& ARoute) const;
  TSynaConnection& Connection(const TSynaRoute& ARoute, TSynaClock::time_point AStart,
                              const TSynaDeadline& ARequestDeadline);
  void Accept(const TSynaRoute& ARoute, TSynaConnection::TResponse AResponse);

  TSynaProxySettings FProxy{"", cDefaultProxyPort, "", ""};
  std::string FUserAgent = cDefaultUserAgent;
  std::string FMimeType = "text/html";
  bool FKeepAlive = true;
  THTTPTimeouts FTimeouts;
  std::size_t FMaxResponseSize = cDefaultMaxResponseSize;
  THTTPHeaderList FHeaders;
  TBytes FDocument;

  int FResultCode = 0;
  std::string FResultString;
  TPeerTextGate FGate;
  THTTPHeaderList FResponseHeaders;

  boost::asio::io_context FIo;
  std::unique_ptr<TSynaConnection> FConnection; // kept for the next request while the server allows
};
