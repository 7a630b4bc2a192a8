#pragma once
// Points whole test runs at test servers: for the length of a scope, every release entry of the
// RemObjects banks and the XData tables gets the origin of its server by host (appserver1 the first,
// appserver2 the second) and keeps its path; every other entry (beta, debug, internal) gets AElsewhere,
// so that no call of a run leaves the machine whatever build kind it sees.

#include "ORM/ORM.Func.RO.Sync.h"
#include "ORM/ORM.Func.XData.Sync.h"

#include <string>

class TScopedServerEndpoints {
public:
  // Origins as "https://127.0.0.1:<port>".
  TScopedServerEndpoints(const std::string& AServer1, const std::string& AServer2, const std::string& AElsewhere);
  ~TScopedServerEndpoints();
  TScopedServerEndpoints(const TScopedServerEndpoints&) = delete;
  TScopedServerEndpoints& operator=(const TScopedServerEndpoints&) = delete;

private:
  TRemObjectsEndpointBanks FSavedBanks;
  TXDataEndpointTables FSavedTables;
};
