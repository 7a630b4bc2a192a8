#include "tests/support/PacServer.h"

#include <chrono>
#include <stdexcept>

TPacServer::TPacServer(std::string AScript, int AStatus) : FScript(std::move(AScript)), FStatus(AStatus)
{
  FServer.Get("/proxy.pac", [this](const httplib::Request&, httplib::Response& AResponse) {
    ++FFetches;
    AResponse.status = FStatus;
    AResponse.set_content(FScript, "application/x-ns-proxy-autoconfig");
  });
  FPort = FServer.bind_to_any_port("127.0.0.1");
  if (FPort <= 0)
    throw std::runtime_error("PAC server: no free port on 127.0.0.1");
  FThread = std::thread([this] { FServer.listen_after_bind(); });
  // stop() is lost on a server whose accept loop has not begun yet; wait until it has.
  const auto lDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!FServer.is_running() && std::chrono::steady_clock::now() < lDeadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TPacServer::~TPacServer()
{
  FServer.stop();
  FThread.join();
}

std::string TPacServer::Url() const
{
  return "http://127.0.0.1:" + std::to_string(FPort) + "/proxy.pac";
}

void TPacServer::UseAsSystemProxy(TScopedEnvironment& AEnvironment) const
{
  AEnvironment.Set("http_proxy", "pac+" + Url());
  AEnvironment.Set("https_proxy", "pac+" + Url());
}

std::string PacThroughProxyFor(const std::string& ATarget, const std::string& AProxy)
{
  return "function FindProxyForURL(url, host) {\n"
         "  if (shExpMatch(url, \"*://" + ATarget + "/*\"))\n"
         "    return \"PROXY " + AProxy + "\";\n"
         "  return \"DIRECT\";\n"
         "}\n";
}
