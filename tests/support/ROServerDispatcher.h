#pragma once
// The application server's side of the binary message and the envelope, for tests: it opens a
// request as a server does (with each of its key texts in turn: its today, yesterday and tomorrow),
// reads it, lets the test's handler answer, and seals the answer under the key that opened the
// request. The in-process channel calls it directly; the test application server calls it for the
// body of each POST.

#include "platform/remobjects/TROBinMessage.h"
#include "platform/remobjects/TROTransportChannel.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What the handler may change about the answer besides the values it writes.
struct TROServerReply {
  int StatusCode = 200;
  // Sent in place of the answer's message, sealed as the message would be (truncated or damaged
  // messages).
  std::optional<TBytes> RawMessage;
  // Sent as the whole body, never sealed, with the content type text/plain (a proxy's or web
  // server's error page).
  std::optional<std::string> PlainText;
};

// Thrown by a handler to answer with an exception message of that class name and message.
class EROTestServerError : public std::runtime_error {
public:
  EROTestServerError(std::string AClassName, const std::string& AMessage);
  const std::string& ClassName() const { return FClassName; }

private:
  std::string FClassName;
};

class TROServerDispatcher {
public:
  // ARequest has been read up to its values; AResponse is initialised as a response.
  using THandler = std::function<void(TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply& AReply)>;

  explicit TROServerDispatcher(THandler AHandler);

  // No keys: messages travel bare. Otherwise requests are opened with these key texts in turn.
  void SetKeys(std::vector<std::string> AKeyTexts) { FKeyTexts = std::move(AKeyTexts); }
  void SetUseCompression(bool AValue) { FUseCompression = AValue; }

  // One request body in, the answer out. Never throws for what a client sent: an envelope that no
  // key opens, or a message that cannot be read, is answered 400 with a plain-text reason; an error
  // of the handler becomes an exception message (class "Exception" unless it is an EROTestServerError).
  TROTransportResponse Dispatch(const TBytes& ABody);

  // The last request as the server understood it.
  const TBytes& LastMessage() const { return FLastMessage; }
  const std::string& LastInterfaceName() const { return FLastInterfaceName; }
  const std::string& LastMessageName() const { return FLastMessageName; }
  int RequestCount() const { return FRequestCount; }

private:
  TROTransportResponse Answer(TROBinMessage& ARequest, const std::string* AKeyText);

  THandler FHandler;
  std::vector<std::string> FKeyTexts;
  bool FUseCompression = true;
  TBytes FLastMessage;
  std::string FLastInterfaceName;
  std::string FLastMessageName;
  int FRequestCount = 0;
};
