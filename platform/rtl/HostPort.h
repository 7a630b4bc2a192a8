#pragma once
// Host and port of an authority: "host", "host:port", "[IPv6 address]" or "[IPv6 address]:port". The socket
// client's URLs and the WinHTTP engine's proxy names are split here, each caller checking the host by its
// own rules. The proxy address that the user enters is not: SplitProxy (RTL/RTL.Func.Proxy.h) cuts it at
// every colon, reads double-quoted pieces and knows no brackets.

#include <cstdint>
#include <string>
#include <string_view>

enum class THostPortFault {
  None,
  UnclosedBracket, // "[" without "]"
  TextAfterBracket // something other than ":port" after "]"
};

struct THostPort {
  std::string Host;       // an IPv6 address without its brackets; may be empty
  bool Bracketed = false; // the host stood in brackets
  bool HasPort = false;   // a colon follows the host
  std::string Port;       // the text after that colon, unchecked; may be empty
  THostPortFault Fault = THostPortFault::None;
};

// A host without brackets ends at its first colon, so a bare IPv6 address gives its first group as host.
THostPort SplitHostPort(std::string_view AText);

// A port text as a number from 1 to 65535; false for anything else (empty, blanks, signs, letters).
bool TryParsePort(const std::string& AText, std::uint16_t& APort);
