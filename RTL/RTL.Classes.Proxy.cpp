/*
 * A description is empty only when host, user and password are all empty.
 */
#include "RTL/RTL.Classes.Proxy.h"

TProxyDesc TProxyDesc::Create()
{
  return TProxyDesc{};
}

bool TProxyDesc::IsEmpty() const
{
  return Proxy.empty() && User.empty() && Password.empty();
}

bool TProxyDesc::NotIsEmpty() const
{
  return !IsEmpty();
}
