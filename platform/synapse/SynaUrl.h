#pragma once
// The parts of an http or https URL that the socket HTTP client needs to send a request.

#include <cstdint>
#include <string>

struct TSynaUrl {
  std::string Scheme; // "http" or "https", in lower case
  std::string Host;   // without the brackets of an IPv6 address
  std::uint16_t Port = 0;
  std::string Path; // path and query, at least "/"; never a fragment

  bool IsHttps() const { return Scheme == "https"; }
  bool IsDefaultPort() const { return Port == (IsHttps() ? 443 : 80); }
  // "host:port" (an IPv6 address in brackets): the CONNECT target and what error texts name.
  std::string HostPort() const;
  // The Host header's value: the port only when it is not the scheme's default.
  std::string HostHeader() const;
};

// Raises ESynapseError (Setup) for anything but an absolute http or https URL with a host, a URL with
// user information, blanks or control characters, and a port outside 1 to 65535. The error texts never
// repeat the URL's user information.
TSynaUrl ParseURL(const std::string& AUrl);

// "[addr]" for an IPv6 address, the host unchanged otherwise.
std::string BracketHost(const std::string& AHost);
