/*
 * Passes the renewal of the system proxy settings on to the platform layer.
 */
#include "ORM/ORM.Func.Proxy.h"

#include "platform/curl/SystemProxy.h"

void RenewSystemProxySettingsForCalls()
{
  RenewSystemProxySettings();
}
