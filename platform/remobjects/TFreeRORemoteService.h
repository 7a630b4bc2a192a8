#pragma once
// A remote service that owns its message and its channel, and frees the message, then the channel.

#include "platform/remobjects/TRORemoteService.h"

#include <memory>

class TFreeRORemoteService : public TRORemoteService {
public:
  TFreeRORemoteService() = default;
  ~TFreeRORemoteService() override;

  // The service takes the object over (freeing the one it held) and refers to it.
  void SetMessage(std::unique_ptr<IROMessage> AValue);
  void SetChannel(std::unique_ptr<IROTransportChannel> AValue);

private:
  std::unique_ptr<IROMessage> FOwnedMessage;
  std::unique_ptr<IROTransportChannel> FOwnedChannel;
};
