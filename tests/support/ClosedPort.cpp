/*
 * Keeps a bound loopback socket that never listens for the fixture's life, and reports its port.
 */
#include "tests/support/ClosedPort.h"

#include "tests/support/Loopback.h"

#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

TClosedPort::TClosedPort()
{
  // No SO_REUSEADDR: that keeps every other socket off the port.
  FSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  FPort = BindToLoopback(FSocket);
  // A negative port means the bind failed; the socket is closed here because the destructor will
  // not run.
  if (FPort < 0) {
    if (FSocket >= 0)
      close(FSocket);
    throw std::runtime_error("Closed port: no loopback port could be bound");
  }
}

TClosedPort::~TClosedPort()
{
  close(FSocket);
}

std::string TClosedPort::Origin() const
{
  return "https://127.0.0.1:" + std::to_string(FPort);
}
