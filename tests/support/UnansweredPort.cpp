#include "tests/support/UnansweredPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

TUnansweredPort::TUnansweredPort()
{
  sockaddr_in lAddress{};
  lAddress.sin_family = AF_INET;
  lAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t lLength = sizeof lAddress;
  FListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (FListener < 0 || bind(FListener, reinterpret_cast<sockaddr*>(&lAddress), sizeof lAddress) != 0 ||
      listen(FListener, 0) != 0 || getsockname(FListener, reinterpret_cast<sockaddr*>(&lAddress), &lLength) != 0)
    throw std::runtime_error("Unanswered port: no loopback listener");
  FPort = ntohs(lAddress.sin_port);
  // Connections that are never accepted fill the queue.
  for (int& lFiller : FFillers) {
    lFiller = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (lFiller >= 0)
      connect(lFiller, reinterpret_cast<sockaddr*>(&lAddress), sizeof lAddress);
  }
}

TUnansweredPort::~TUnansweredPort()
{
  for (int lFiller : FFillers)
    if (lFiller >= 0)
      close(lFiller);
  if (FListener >= 0)
    close(FListener);
}
