#pragma once
// The test application server: HTTPS on 127.0.0.1 and a free port, with a certificate of a test CA.
// Endpoints (the XData endpoint, the RemObjects endpoint) register their routes on one server; each
// test scripts their answers and reads back what the server received. In place of any endpoint's answer
// a test can make the server stall until released, or answer with exact bytes (malformed, truncated).

#include "tests/support/TestCa.h"

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct TRecordedRequest {
  std::string Method;
  std::string Path;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;

  // The first value of a header, its name compared without regard to case; empty when missing.
  std::string Header(const std::string& AName) const;
  bool HasHeader(const std::string& AName) const;
};

// An answer given byte for byte. With TruncateAfter the headers announce the whole body, only that many
// bytes follow, and the connection closes.
struct TRawAnswer {
  int Status = 200;
  std::string ContentType = "text/plain";
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;
  std::optional<std::size_t> TruncateAfter;
};

class TTestAppServer {
public:
  using THandler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // Starts listening at once, with a CA of its own or a shared one.
  TTestAppServer();
  explicit TTestAppServer(std::shared_ptr<const TTestCa> ACa);
  ~TTestAppServer();
  TTestAppServer(const TTestAppServer&) = delete;
  TTestAppServer& operator=(const TTestAppServer&) = delete;

  // Adds a route: AMethod and the path, or a path prefix followed by "*". Routes may be added while the
  // server runs; the first match wins.
  void Route(const std::string& AMethod, const std::string& APath, THandler AHandler);

  int Port() const { return FPort; }
  // "https://127.0.0.1:<port>"
  std::string Origin() const;
  const TTestCa& Ca() const { return *FCa; }

  std::vector<TRecordedRequest> Received() const;

  // From now on, every request waits until ReleaseStalls (or the server stops) and then gets the answer
  // it would have had.
  void Stall();
  void ReleaseStalls();
  // From now on, every request gets this answer instead of its endpoint's.
  void AnswerRaw(TRawAnswer AAnswer);
  void ClearFaults();

  // Releases stalls, waits for every handler to finish and stops listening. An endpoint calls it when
  // it is destroyed, so that no request runs into it afterwards.
  void Stop();

private:
  struct TRoute {
    std::string Method;
    std::string Path;
    THandler Handler;
  };

  void Dispatch(const httplib::Request& ARequest, httplib::Response& AResponse);
  void WaitWhileStalled();
  void Record(const httplib::Request& ARequest);
  THandler FindRoute(const std::string& AMethod, const std::string& APath) const;

  std::shared_ptr<const TTestCa> FCa;
  std::unique_ptr<httplib::SSLServer> FServer;
  int FPort = 0;
  std::thread FThread;

  mutable std::mutex FLock;
  std::condition_variable FReleased;
  std::vector<TRoute> FRoutes;
  std::vector<TRecordedRequest> FReceived;
  std::optional<TRawAnswer> FRawAnswer;
  bool FStalling = false;
  bool FStopping = false;
};

// Writes AAnswer into AResponse (also for endpoints that build raw answers of their own).
void ApplyRawAnswer(const TRawAnswer& AAnswer, httplib::Response& AResponse);
