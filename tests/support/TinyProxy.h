#pragma once
// A real proxy for tests: tinyproxy on a free loopback port with Basic authentication, in the
// foreground (-d), without ConnectPort lines (they would refuse CONNECT to test ports). The fixture
// starts it, waits until it listens, stops it when destroyed, and reads its log, which shows whether a
// request really went through it.

#include <string>
#include <sys/types.h>

class TTinyProxy {
public:
  // Without a user, no authentication at all. Raises std::runtime_error (with tinyproxy's output) when it
  // does not come up.
  TTinyProxy(std::string AUser = "velmora", std::string APassword = "Tiny-Proxy-Pass");
  ~TTinyProxy();
  TTinyProxy(const TTinyProxy&) = delete;
  TTinyProxy& operator=(const TTinyProxy&) = delete;

  int Port() const { return FPort; }
  // "127.0.0.1:<port>"
  std::string Address() const;
  // "http://127.0.0.1:<port>"
  std::string Url() const;
  const std::string& User() const { return FUser; }
  const std::string& Password() const { return FPassword; }

  std::string Log() const;
  // True when the log shows a CONNECT request for AHostPort ("127.0.0.1:4443").
  bool SawConnectTo(const std::string& AHostPort) const;

private:
  bool TryStart();
  void Stop();

  std::string FUser;
  std::string FPassword;
  std::string FDir;
  int FPort = 0;
  pid_t FPid = -1;
  int FPidFd = -1;
};
