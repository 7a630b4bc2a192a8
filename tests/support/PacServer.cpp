/*
 * Serves a PAC script over cpp-httplib, from a background thread, on a free loopback port. It
 * counts fetches and lets a test hold each fetch until released. The script and the hold flag
 * share one mutex, and a condition variable wakes held fetches.
 */
#include "tests/support/PacServer.h"

#include <stdexcept>

TPacServer::TPacServer(std::string AScript, int AStatus) : FScript(std::move(AScript)), FStatus(AStatus)
{
  FServer.Get("/proxy.pac", [this](const httplib::Request&, httplib::Response& AResponse) {
    // Counted before waiting, so a held fetch already shows in Fetches.
    ++FFetches;
    std::unique_lock lGuard(FLock);
    FReleased.wait(lGuard, [this] { return !FHeld; });
    AResponse.status = FStatus;
    AResponse.set_content(FScript, "application/x-ns-proxy-autoconfig");
  });
  FPort = FServer.bind_to_any_port("127.0.0.1");
  if (FPort <= 0)
    throw std::runtime_error("PAC server: no free port on 127.0.0.1");
  FThread = std::thread([this] { FServer.listen_after_bind(); });
  // Serving, not only listening, before it is used: an answered request means that the accept loop runs
  // (stop() is lost before) and that every thread of the server exists (a test counts the process's).
  if (!httplib::Client("127.0.0.1", FPort).Get("/ready")) {
    FServer.stop();
    FThread.join();
    throw std::runtime_error("PAC server: no answer on port " + std::to_string(FPort));
  }
}

TPacServer::~TPacServer()
{
  // Releasing first wakes any fetch still held, which would otherwise keep a server thread from
  // ending during stop and join.
  Release();
  FServer.stop();
  FThread.join();
}

std::string TPacServer::Url() const
{
  return "http://127.0.0.1:" + std::to_string(FPort) + "/proxy.pac";
}

void TPacServer::SetScript(std::string AScript)
{
  std::lock_guard lGuard(FLock);
  FScript = std::move(AScript);
}

void TPacServer::Hold()
{
  std::lock_guard lGuard(FLock);
  FHeld = true;
}

void TPacServer::Release()
{
  {
    std::lock_guard lGuard(FLock);
    FHeld = false;
  }
  FReleased.notify_all();
}

void TPacServer::UseAsSystemProxy(TScopedEnvironment& AEnvironment) const
{
  // Set through AEnvironment, so both variables are restored when it ends.
  AEnvironment.Set("http_proxy", "pac+" + Url());
  AEnvironment.Set("https_proxy", "pac+" + Url());
}

std::string PacThroughProxyFor(const std::string& ATarget, const std::string& AProxy)
{
  return "function FindProxyForURL(url, host) {\n"
         "  if (shExpMatch(url, \"*://" +
         ATarget +
         "/*\"))\n"
         "    return \"PROXY " +
         AProxy +
         "\";\n"
         "  return \"DIRECT\";\n"
         "}\n";
}
