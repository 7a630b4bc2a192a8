/*
 * Keeps each owned object and the base's reference to it in step.
 */
#include "platform/remobjects/TFreeRORemoteService.h"

TFreeRORemoteService::~TFreeRORemoteService()
{
  // The base is told to drop each reference before the object is freed, message first, then
  // channel.
  TRORemoteService::SetMessage(nullptr);
  FOwnedMessage.reset();
  TRORemoteService::SetChannel(nullptr);
  FOwnedChannel.reset();
}

void TFreeRORemoteService::SetMessage(std::unique_ptr<IROMessage> AValue)
{
  // The base points at the new object before the move assignment frees the old one.
  TRORemoteService::SetMessage(AValue.get());
  FOwnedMessage = std::move(AValue);
}

void TFreeRORemoteService::SetChannel(std::unique_ptr<IROTransportChannel> AValue)
{
  TRORemoteService::SetChannel(AValue.get());
  FOwnedChannel = std::move(AValue);
}
