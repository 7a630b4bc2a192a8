#pragma once
// The transport channel as a message and a proxy see it.

#include <string>

class IROMessage;

// What the message in flight asks of the transport. A message sets them when it is initialised for a
// call and unsets them when the call ends.
struct TROChannelAttributes {
  // The content type of the request (an HTTP channel's Content-Type header).
  std::string ContentType;
  // Set by the channel when an answer arrives, for the errors of reading it: "<server>, HTTP <status>".
  std::string AnswerOrigin;
};

class IROTransportChannel {
public:
  virtual ~IROTransportChannel() = default;

  // Sends the request that AMessage holds and loads the answer into AMessage; raises what went wrong.
  virtual void Dispatch(IROMessage& AMessage) = 0;
  virtual TROChannelAttributes& Attributes() = 0;
};
