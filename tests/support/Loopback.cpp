#include "tests/support/Loopback.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstdint>

sockaddr_in LoopbackAddress(int APort)
{
  sockaddr_in lAddress{};
  lAddress.sin_family = AF_INET;
  lAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  lAddress.sin_port = htons(static_cast<std::uint16_t>(APort));
  return lAddress;
}

int BindToLoopback(int AFd)
{
  sockaddr_in lAddress = LoopbackAddress(0);
  socklen_t lLength = sizeof lAddress;
  // Port 0 lets the kernel choose, and getsockname reads the chosen port back. A negative AFd
  // fails before bind is tried.
  if (AFd < 0 || bind(AFd, reinterpret_cast<sockaddr*>(&lAddress), sizeof lAddress) != 0 ||
      getsockname(AFd, reinterpret_cast<sockaddr*>(&lAddress), &lLength) != 0)
    return -1;
  return ntohs(lAddress.sin_port);
}
