#pragma once
// Splitting a proxy address into host and port for the socket HTTP client.

#include <string>

// Cuts AProxy at its colons (a double-quoted piece keeps its colons); host is the first piece, port
// the second, further pieces are dropped. Nothing is trimmed or validated; a missing port stays empty.
// This is the entered address's own rule, not a URL authority's: SplitHostPort (platform/rtl/HostPort.h)
// reads brackets around an IPv6 address and no quotes, and takes all after the first colon as the port.
void SplitProxy(const std::string& AProxy, std::string& AHost, std::string& APort);
