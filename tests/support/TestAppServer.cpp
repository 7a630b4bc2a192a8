/*
 * Serves HTTPS through httplib on its own thread and sends every request of five methods through
 * Dispatch. Dispatch records the request, waits while stalled, then answers with the raw answer if
 * one is set, else with the first matching route's handler, else with a 404. One mutex guards the
 * routes, the records, the raw answer and both flags. A condition variable wakes stalled handlers
 * when stalling ends or the server stops. The constructor binds the port before starting the
 * thread and waits for the accept loop to run, so a later Stop can end it.
 */
#include "tests/support/TestAppServer.h"

#include "platform/rtl/HeaderList.h"

#include <chrono>
#include <stdexcept>

namespace {

bool PathMatches(const std::string& ARoute, const std::string& APath)
{
  if (ARoute.ends_with('*'))
    return APath.starts_with(std::string_view(ARoute).substr(0, ARoute.size() - 1));
  return APath == ARoute;
}

} // namespace

std::string TRecordedRequest::Header(const std::string& AName) const
{
  return HeaderValue(Headers, AName);
}

bool TRecordedRequest::HasHeader(const std::string& AName) const
{
  return FindHeader(Headers, AName) != Headers.end();
}

void ApplyRawAnswer(const TRawAnswer& AAnswer, httplib::Response& AResponse)
{
  AResponse.status = AAnswer.Status;
  for (const auto& [lName, lValue] : AAnswer.Headers)
    AResponse.set_header(lName, lValue);
  if (!AAnswer.TruncateAfter) {
    AResponse.set_content(AAnswer.Body, AAnswer.ContentType);
    return;
  }
  // substr clamps, so a TruncateAfter past the body's end sends the whole body.
  const std::string lSent = AAnswer.Body.substr(0, *AAnswer.TruncateAfter);
  // The provider is given the full length, so Content-Length announces the whole body. With a
  // 10-byte body and TruncateAfter 4, the call at offset 0 writes 4 bytes and returns true, and
  // the call at offset 4 returns false; with TruncateAfter 0 the first call already returns false.
  AResponse.set_content_provider(AAnswer.Body.size(), AAnswer.ContentType,
                                 [lSent](std::size_t AOffset, std::size_t, httplib::DataSink& ASink) {
                                   if (AOffset < lSent.size())
                                     ASink.write(lSent.data() + AOffset, lSent.size() - AOffset);
                                   return AOffset < lSent.size(); // then fail: the connection closes
                                 });
}

TTestAppServer::TTestAppServer() : TTestAppServer(std::make_shared<TTestCa>()) {}

TTestAppServer::TTestAppServer(std::shared_ptr<const TTestCa> ACa)
    : FCa(std::move(ACa)),
      FServer(std::make_unique<httplib::SSLServer>(FCa->ServerCertFile().c_str(), FCa->ServerKeyFile().c_str()))
{
  if (!FServer->is_valid())
    throw std::runtime_error("Test server: TLS setup failed");
  // The ".*" pattern matches every path, so each request of these methods reaches Dispatch and
  // httplib never answers one on its own.
  const auto lDispatch = [this](const httplib::Request& ARequest, httplib::Response& AResponse) {
    Dispatch(ARequest, AResponse);
  };
  // As a production server does: no answer waits for the client's delayed acknowledgement (40 ms).
  FServer->set_tcp_nodelay(true);
  FServer->Get(".*", lDispatch);
  FServer->Post(".*", lDispatch);
  FServer->Put(".*", lDispatch);
  FServer->Delete(".*", lDispatch);
  FServer->Patch(".*", lDispatch);
  // Binding before the thread starts makes the port known, and connectable, as soon as the
  // constructor returns.
  FPort = FServer->bind_to_any_port("127.0.0.1");
  if (FPort <= 0)
    throw std::runtime_error("Test server: no free port on 127.0.0.1");
  // The socket listens from here on; the thread only accepts.
  FThread = std::thread([this] { FServer->listen_after_bind(); });
  // stop() is lost on a server whose accept loop has not begun yet; wait until it has.
  const auto lDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The wait is bounded: after 10 s the constructor returns even if the loop has not started.
  while (!FServer->is_running() && std::chrono::steady_clock::now() < lDeadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TTestAppServer::~TTestAppServer()
{
  Stop();
}

void TTestAppServer::Stop()
{
  {
    std::lock_guard lGuard(FLock);
    // The flag is set under the lock before the notify, so a waiting handler cannot miss it.
    // Stalled handlers are released before stop() and the join, which would otherwise wait for
    // them.
    FStopping = true;
  }
  FReleased.notify_all();
  // After the first Stop the thread is no longer joinable, so a second call, from the destructor
  // after an endpoint's, only sets the flag again.
  if (FThread.joinable()) {
    FServer->stop();
    FThread.join();
  }
}

std::string TTestAppServer::Origin() const
{
  return "https://127.0.0.1:" + std::to_string(FPort);
}

void TTestAppServer::Route(const std::string& AMethod, const std::string& APath, THandler AHandler)
{
  std::lock_guard lGuard(FLock);
  FRoutes.push_back({AMethod, APath, std::move(AHandler)});
}

std::vector<TRecordedRequest> TTestAppServer::Received() const
{
  std::lock_guard lGuard(FLock);
  return FReceived;
}

void TTestAppServer::Stall()
{
  std::lock_guard lGuard(FLock);
  FStalling = true;
}

void TTestAppServer::ReleaseStalls()
{
  {
    std::lock_guard lGuard(FLock);
    FStalling = false;
  }
  FReleased.notify_all();
}

void TTestAppServer::AnswerRaw(TRawAnswer AAnswer)
{
  std::lock_guard lGuard(FLock);
  FRawAnswer = std::move(AAnswer);
}

void TTestAppServer::ClearFaults()
{
  {
    std::lock_guard lGuard(FLock);
    FRawAnswer.reset();
    FStalling = false;
  }
  FReleased.notify_all();
}

void TTestAppServer::Record(const httplib::Request& ARequest)
{
  TRecordedRequest lRecord{ARequest.method, ARequest.path, {}, ARequest.body};
  for (const auto& [lName, lValue] : ARequest.headers)
    lRecord.Headers.emplace_back(lName, lValue);
  std::lock_guard lGuard(FLock);
  FReceived.push_back(std::move(lRecord));
}

void TTestAppServer::WaitWhileStalled()
{
  std::unique_lock lGuard(FLock);
  // The predicate guards against spurious wakeups. FStopping is never reset, so once Stop has run
  // no request stalls again.
  FReleased.wait(lGuard, [this] { return !FStalling || FStopping; });
}

// Returns a copy of the handler so that it runs outside the lock, unaffected by routes added
// meanwhile.
TTestAppServer::THandler TTestAppServer::FindRoute(const std::string& AMethod, const std::string& APath) const
{
  std::lock_guard lGuard(FLock);
  for (const TRoute& lRoute : FRoutes)
    if (lRoute.Method == AMethod && PathMatches(lRoute.Path, APath))
      return lRoute.Handler;
  return nullptr;
}

void TTestAppServer::Dispatch(const httplib::Request& ARequest, httplib::Response& AResponse)
{
  // The request is recorded before the stall, so a test can see that it arrived while it is still
  // held.
  Record(ARequest);
  WaitWhileStalled();
  std::optional<TRawAnswer> lRaw;
  {
    std::lock_guard lGuard(FLock);
    // The raw answer is copied under the lock and applied outside it, so AnswerRaw or ClearFaults
    // during a request cannot change an answer half-way through.
    lRaw = FRawAnswer;
  }
  if (lRaw) {
    ApplyRawAnswer(*lRaw, AResponse);
    return;
  }
  if (THandler lHandler = FindRoute(ARequest.method, ARequest.path)) {
    lHandler(ARequest, AResponse);
    return;
  }
  AResponse.status = 404;
  AResponse.set_content("No route for " + ARequest.method + " " + ARequest.path, "text/plain");
}
