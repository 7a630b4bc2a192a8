#pragma once
// What the user entered for a proxy server, carried by value to the code that builds connections.

#include <string>

struct TProxyDesc {
  std::string Password;
  std::string Proxy; // host name or address, optionally ":" and a port; empty for no proxy
  std::string User;

  static TProxyDesc Create();
  bool IsEmpty() const;
  bool NotIsEmpty() const;
};
