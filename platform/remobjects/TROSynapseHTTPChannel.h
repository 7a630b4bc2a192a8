#pragma once
// The Synapse HTTP channel: it posts the sealed request to TargetURL with the socket HTTP client
// (THTTPSend), whose proxy settings, user agent, timeouts and TLS layer apply. Its client reads answers
// up to the channel base's cMaxAnswerSize.

#include "platform/remobjects/TROTransportChannel.h"
#include "platform/synapse/HTTPSend.h"

#include <string>

class TROSynapseHTTPChannel : public TROTransportChannel {
public:
  TROSynapseHTTPChannel() { FHTTP.SetMaxResponseSize(cMaxAnswerSize); }

  // The channel's HTTP client: proxy host, port, user and password, user agent, timeouts.
  THTTPSend& HTTP() { return FHTTP; }
  const THTTPSend& HTTP() const { return FHTTP; }
  bool KeepAlive() const { return FHTTP.KeepAlive(); }
  void SetKeepAlive(bool AValue) { FHTTP.SetKeepAlive(AValue); }
  // Connect 15 s and whole request 30 s unless changed.
  const THTTPTimeouts& Timeouts() const { return FHTTP.Timeouts(); }
  void SetTimeouts(const THTTPTimeouts& AValue) { FHTTP.SetTimeouts(AValue); }

protected:
  TROTransportResponse IntDispatch(const TBytes& ARequest, const std::string& AContentType) override;

private:
  THTTPSend FHTTP;
};
