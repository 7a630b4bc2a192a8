#pragma once
// What the user entered for a proxy server, carried by value to the code that builds connections. An
// HTTP proxy, as everywhere in RTL/ and ORM/ORM.Func.*; a service proxy (platform/remobjects/TROProxy.h)
// is another thing.

#include <string>

struct TProxyDesc {
  std::string Password;
  std::string Proxy; // host name or address, optionally ":" and a port; empty for no proxy
  std::string User;

  static TProxyDesc Create();
  // Part of the record's interface: no call of this program makes them, only tests do.
  bool IsEmpty() const;
  bool NotIsEmpty() const;
};
