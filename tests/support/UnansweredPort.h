#pragma once
// A loopback port whose listener never accepts and whose accept queue is full: the kernel drops
// further connection attempts, so a client's connect hangs until its connect timeout. For tests of the
// connect timeout, without any other host.

class TUnansweredPort {
public:
  TUnansweredPort();
  ~TUnansweredPort();
  TUnansweredPort(const TUnansweredPort&) = delete;
  TUnansweredPort& operator=(const TUnansweredPort&) = delete;

  int Port() const { return FPort; }

private:
  static constexpr int cFillers = 4;

  int FListener = -1;
  int FFillers[cFillers] = {-1, -1, -1, -1};
  int FPort = 0;
};
