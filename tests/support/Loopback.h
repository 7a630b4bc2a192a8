#pragma once
// Loopback addresses and sockets for the test peers and fixtures.

#include <netinet/in.h>

// 127.0.0.1 and APort (0: a port the kernel picks when the address is bound).
sockaddr_in LoopbackAddress(int APort);
// Binds the socket AFd to 127.0.0.1 and a port the kernel picks; that port, or -1 when it fails.
int BindToLoopback(int AFd);
