#pragma once
// The RemObjects endpoint of the test application server, as a real server does it (docs/envelope.md):
// it serves POST on the release bank's path, opens the envelope under the key of its UTC date, the day
// before or the day after, reads the message with the server-side reader, answers as the test scripts
// it, sealed under the key that opened the request, and records what arrived. A stall is the server's
// (TTestAppServer::Stall, ReleaseStalls).

#include "platform/rtl/Types.h"
#include "tests/support/TestAppServer.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TROScript {
  bool Result = true;   // BLZUpdateVerfuegbar's result
  std::string AError{}; // and its out parameter
  // Class name and message: an exception message in place of the answer.
  std::optional<std::pair<std::string, std::string>> ServerException{};
  int Status = 200;
  // A body that is no message, sent as text/plain (a web server's error page).
  std::optional<std::string> PlainText{};
  // Bytes sent in place of the answer's message, sealed as it would be (a malformed message).
  std::optional<TBytes> RawMessage{};
  // The answer's headers announce the whole body, then the connection closes after this many bytes.
  std::optional<std::size_t> TruncateAfter{};
};

struct TROReceived {
  TRecordedRequest Request;         // as it arrived, headers included
  std::optional<TDateTime> KeyDate; // the UTC day whose key opened it; none when no key did
  std::string InterfaceName;        // the service and operation the message names
  std::string MessageName;
  std::optional<TDateTime> Datum; // BLZUpdateVerfuegbar's parameter
};

class TTestROEndpoint {
public:
  static constexpr const char* cPath = "/TarvoAppServerISAPI6.dll/bin";

  explicit TTestROEndpoint(TTestAppServer& AServer);
  // Stops the server first: a request still in a handler must not run into a destroyed endpoint.
  ~TTestROEndpoint();
  TTestROEndpoint(const TTestROEndpoint&) = delete;
  TTestROEndpoint& operator=(const TTestROEndpoint&) = delete;

  // "https://127.0.0.1:<port>/TarvoAppServerISAPI6.dll/bin"
  std::string URL() const;
  void Script(TROScript AScript);
  std::vector<TROReceived> Received() const;

private:
  void Handle(const httplib::Request& ARequest, httplib::Response& AResponse);

  TTestAppServer& FServer;
  mutable std::mutex FLock;
  TROScript FScript;
  std::vector<TROReceived> FReceived;
};
