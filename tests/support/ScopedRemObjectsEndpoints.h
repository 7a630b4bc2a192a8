#pragma once
// Points the RemObjects endpoint banks at a test server for the length of a scope: every entry keeps
// its path and gets the server's scheme, host and port.

#include "ORM/ORM.Func.RO.Sync.h"

#include <string>

class TScopedRemObjectsEndpoints {
public:
  // AOrigin: "https://127.0.0.1:<port>".
  explicit TScopedRemObjectsEndpoints(const std::string& AOrigin);
  ~TScopedRemObjectsEndpoints();
  TScopedRemObjectsEndpoints(const TScopedRemObjectsEndpoints&) = delete;
  TScopedRemObjectsEndpoints& operator=(const TScopedRemObjectsEndpoints&) = delete;

private:
  TRemObjectsEndpointBanks FSaved;
};
