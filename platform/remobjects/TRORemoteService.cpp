/*
 * Trims a remote service's name and builds proxies for an interface ID from the registered proxy
 * class over the service's message and channel.
 */
#include "platform/remobjects/TRORemoteService.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/ROProxyRegistry.h"

void TRORemoteService::SetServiceName(const std::string& AValue)
{
  // Blanks are space, tab, CR and LF; an empty or all-blank value gives an empty name, and "
  // Svc\n" is stored as "Svc".
  const auto lFirst = AValue.find_first_not_of(" \t\r\n");
  FServiceName = lFirst == std::string::npos ? std::string()
                                             : AValue.substr(lFirst, AValue.find_last_not_of(" \t\r\n") - lFirst + 1);
}

std::shared_ptr<TROProxy> TRORemoteService::CreateProxy(const TGUID& AIID) const
{
  // The proxy class is looked up before the properties are checked, so an unsupported interface is
  // reported even when channel and message are unset.
  const TROProxyClass* lProxyClass = FindProxyClass(AIID);
  if (lProxyClass == nullptr)
    throw EIntfCastError("Interface not supported: " + GUIDToString(AIID));
  if (FChannel == nullptr)
    throw EROException("The remote service's property Channel is not assigned");
  if (FMessage == nullptr)
    throw EROException("The remote service's property Message is not assigned");
  return lProxyClass->Create(*FMessage, *FChannel, FCloneMessage);
}
