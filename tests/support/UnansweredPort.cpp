/*
 * Binds a loopback listener with backlog 0 and never accepts on it. Four non-blocking connects
 * fill its queue, so later connects get no reply. A filler whose socket fails stays -1 and is
 * skipped when closing.
 */
#include "tests/support/UnansweredPort.h"

#include "tests/support/Loopback.h"

#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

TUnansweredPort::TUnansweredPort()
{
  FListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  FPort = BindToLoopback(FListener);
  if (FPort < 0 || listen(FListener, 0) != 0) {
    if (FListener >= 0)
      close(FListener);
    throw std::runtime_error("Unanswered port: no loopback listener");
  }
  const sockaddr_in lAddress = LoopbackAddress(FPort);
  // Connections that are never accepted fill the queue.
  for (int& lFiller : FFillers) {
    // Non-blocking, so connect returns at once instead of waiting on the queue it fills.
    lFiller = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (lFiller >= 0)
      connect(lFiller, reinterpret_cast<const sockaddr*>(&lAddress), sizeof lAddress);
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
