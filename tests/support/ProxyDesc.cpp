/*
 * Builds a test proxy description from Create's defaults, with proxy, user and password set.
 */
#include "tests/support/ProxyDesc.h"

TProxyDesc ProxyDescOf(const std::string& AProxy, const std::string& AUser, const std::string& APassword)
{
  TProxyDesc lDesc = TProxyDesc::Create();
  lDesc.Proxy = AProxy;
  lDesc.User = AUser;
  lDesc.Password = APassword;
  return lDesc;
}
