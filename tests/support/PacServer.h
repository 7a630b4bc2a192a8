#pragma once
// An automatic proxy configuration script (PAC) served over plain HTTP on 127.0.0.1 and a free port, as
// a corporate network hands one out. The system proxy settings point at it with "pac+<url>"; libproxy
// fetches it and runs it in its JavaScript pacrunner plugin.

#include "tests/support/Environment.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TPacServer {
public:
  // Serves AScript at /proxy.pac under AStatus (a status other than 200 stands for a script that cannot
  // be fetched).
  explicit TPacServer(std::string AScript, int AStatus = 200);
  ~TPacServer();
  TPacServer(const TPacServer&) = delete;
  TPacServer& operator=(const TPacServer&) = delete;

  // "http://127.0.0.1:<port>/proxy.pac"
  std::string Url() const;
  // How often the script was fetched: proof that a lookup consulted it.
  int Fetches() const { return FFetches; }

  // Serves AScript from now on, at the same address: a script edited by the network's administrators.
  void SetScript(std::string AScript);

  // Points the system proxy settings for http and https URLs at this script.
  void UseAsSystemProxy(TScopedEnvironment& AEnvironment) const;

  // Until Release (or the end of the server), each fetch of the script waits: a script server that
  // answers late.
  void Hold();
  void Release();

private:
  std::string FScript; // guarded by FLock
  const int FStatus;
  httplib::Server FServer;
  std::thread FThread;
  int FPort = 0;
  std::atomic<int> FFetches = 0;
  std::mutex FLock;
  std::condition_variable FReleased;
  bool FHeld = false;
};

// A script that sends requests to ATarget ("127.0.0.1:4443") through the HTTP proxy AProxy
// ("127.0.0.1:8888"), and everything else directly.
std::string PacThroughProxyFor(const std::string& ATarget, const std::string& AProxy);
