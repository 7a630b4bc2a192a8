/*
 * Builds the base of the service proxies. A proxy refers to a message and a channel it does not
 * own. TCall picks a fresh clone or the shared message for one operation and prepares it as a
 * request. Its destructor unsets the channel attributes and frees the stream on every way out.
 */
#include "platform/remobjects/TROProxy.h"

#include <utility>

TROProxy::TROProxy(IROMessage& AMessage, IROTransportChannel& ATransportChannel, bool ACloneMessage,
                   std::string AInterfaceName)
    : FMessage(AMessage), FTransportChannel(ATransportChannel), FCloneMessage(ACloneMessage),
      FInterfaceName(std::move(AInterfaceName))
{
}

std::string TROProxy::InterfaceName() const
{
  // A name given to the constructor wins, and an empty one falls back to the proxy class's own.
  return FInterfaceName.empty() ? GetInterfaceName() : FInterfaceName;
}

TROProxy::TCall::TCall(const TROProxy& AProxy, const std::string& ALibraryName, const std::string& AMessageName)
    : FClone(AProxy.FCloneMessage ? AProxy.FMessage.Clone() : nullptr),
      FMessage(FClone ? FClone.get() : &AProxy.FMessage), FTransportChannel(AProxy.FTransportChannel)
{
  try {
    FMessage->Initialize(FTransportChannel, ALibraryName, AProxy.InterfaceName(), AMessageName);
  } catch (...) {
    FMessage->UnsetAttributes(FTransportChannel);
    FMessage->FreeStream();
    throw;
  }
}

TROProxy::TCall::~TCall()
{
  FMessage->UnsetAttributes(FTransportChannel);
  FMessage->FreeStream();
}

void TROProxy::TCall::Dispatch()
{
  // The message must be finalised before the channel sends it, or WriteToBytes refuses.
  FMessage->Finalize();
  FTransportChannel.Dispatch(*FMessage);
}
