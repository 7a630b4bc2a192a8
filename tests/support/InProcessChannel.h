#pragma once
// A transport channel that hands each request to a function in the same process (usually a
// TROServerDispatcher) in place of an HTTP POST. Everything else is the channel base's: envelope,
// kinds and statuses.

#include "platform/remobjects/TROTransportChannel.h"

#include <functional>
#include <string>
#include <vector>

class TInProcessChannel : public TROTransportChannel {
public:
  using THandler = std::function<TROTransportResponse(const TBytes& ARequest)>;

  explicit TInProcessChannel(THandler AHandler);

  // The requests as they were sent (sealed when encryption is on), and their content types.
  const std::vector<TBytes>& Requests() const { return FRequests; }
  const std::vector<std::string>& ContentTypes() const { return FContentTypes; }

protected:
  TROTransportResponse IntDispatch(const TBytes& ARequest, const std::string& AContentType) override;

private:
  THandler FHandler;
  std::vector<TBytes> FRequests;
  std::vector<std::string> FContentTypes;
};
