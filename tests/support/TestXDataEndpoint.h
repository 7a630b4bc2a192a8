#pragma once
// The XData endpoint of the test application server, as a real server does it (docs/xdata.md): it
// opens a request body under the key of its UTC date, the day before or the day after (whichever gives
// a JSON object), or takes it plain when it carries the marker of one of those days; it answers
// encrypted under that day's key or plain with that day's marker. Each test scripts the answer and
// reads back what arrived.

#include "platform/rtl/Types.h"
#include "tests/support/TestAppServer.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

enum class TXDataAnswerForm {
  Mirror,            // as the request came: encrypted when it was, plain with the marker when marked
  Encrypted,         // encrypted in any case
  PlainWithMarker,   // plain with the marker header
  PlainWithoutMarker // plain without any marker
};

struct TXDataScript {
  nlohmann::json Result = true;                      // "value"
  std::string AError{};                              // "AError"
  nlohmann::json Members = nlohmann::json::object(); // further members of the answer (out parameters)
  int Status = 200;
  std::optional<std::pair<std::string, std::string>> Error{}; // code and message: an error object instead
  std::optional<std::string> Body{};                          // exact plaintext in place of any JSON
  std::string ContentType = "application/json";
  TXDataAnswerForm Form = TXDataAnswerForm::Mirror;
  // The day whose key or marker the answer uses; default: the request's day, and for a request that
  // names none (no body) the key date of this process, which is the client's in tests.
  std::optional<TDateTime> AnswerKeyDate{};
};

struct TXDataReceived {
  std::string Operation;
  TRecordedRequest Request;           // as it arrived
  bool Encrypted = false;             // the body opened under a day's key
  bool Marked = false;                // it carried the marker of one of the three days
  std::optional<TDateTime> KeyDate;   // the day that opened or marked it
  std::optional<nlohmann::json> Json; // the request body, decrypted
};

class TTestXDataEndpoint {
public:
  // Serves POST <ABasePath>/AppServerBLZ/<operation> on AServer.
  explicit TTestXDataEndpoint(TTestAppServer& AServer, std::string ABasePath = "/XData/AppServer");
  // Stops the server first: a request still in a handler must not run into a destroyed endpoint.
  ~TTestXDataEndpoint();
  TTestXDataEndpoint(const TTestXDataEndpoint&) = delete;
  TTestXDataEndpoint& operator=(const TTestXDataEndpoint&) = delete;

  // The client's Uri for this endpoint.
  std::string Uri() const;
  void Script(TXDataScript AScript);
  std::vector<TXDataReceived> Received() const;

private:
  void Handle(const httplib::Request& ARequest, httplib::Response& AResponse);

  TTestAppServer& FServer;
  std::string FBasePath;
  mutable std::mutex FLock;
  TXDataScript FScript;
  std::vector<TXDataReceived> FReceived;
};
