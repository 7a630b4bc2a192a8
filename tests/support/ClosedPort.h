#pragma once
// A loopback port on which nothing listens, for tests of a refused connection. The port stays bound
// (without listening) for the fixture's life: a connection to it is refused, and no other server or
// outgoing connection of a test running in parallel can take it meanwhile, as they could a port that
// was merely free a moment ago.

#include <string>

class TClosedPort {
public:
  TClosedPort();
  ~TClosedPort();
  TClosedPort(const TClosedPort&) = delete;
  TClosedPort& operator=(const TClosedPort&) = delete;

  int Port() const { return FPort; }
  // "https://127.0.0.1:<port>"
  std::string Origin() const;

private:
  int FSocket = -1;
  int FPort = 0;
};
