/*
 * Keeps a copy of the endpoint tables and moves every release and debug URL, and both internal
 * URLs, onto the origin in place. The destructor restores that copy.
 */
#include "tests/support/ScopedXDataEndpoints.h"

#include "tests/support/RebaseUrl.h"

TScopedXDataEndpoints::TScopedXDataEndpoints(const std::string& AOrigin) : FSaved(XDataEndpointTables())
{
  TXDataEndpointTables& lTables = XDataEndpointTables();
  for (std::string& lUrl : lTables.Release)
    lUrl = RebaseUrl(lUrl, AOrigin);
  for (std::string& lUrl : lTables.Debug)
    lUrl = RebaseUrl(lUrl, AOrigin);
  lTables.InternalDebug = RebaseUrl(lTables.InternalDebug, AOrigin);
  lTables.InternalRelease = RebaseUrl(lTables.InternalRelease, AOrigin);
}

TScopedXDataEndpoints::~TScopedXDataEndpoints()
{
  XDataEndpointTables() = FSaved;
}
