#pragma once
// Points the XData endpoint tables at a test server for the length of a scope: every entry keeps its
// path and gets the server's scheme, host and port.

#include "ORM/ORM.Func.XData.Sync.h"

#include <string>

class TScopedXDataEndpoints {
public:
  // AOrigin: "https://127.0.0.1:<port>".
  explicit TScopedXDataEndpoints(const std::string& AOrigin);
  ~TScopedXDataEndpoints();
  TScopedXDataEndpoints(const TScopedXDataEndpoints&) = delete;
  TScopedXDataEndpoints& operator=(const TScopedXDataEndpoints&) = delete;

private:
  TXDataEndpointTables FSaved;
};
