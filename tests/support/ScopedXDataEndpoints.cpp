#include "tests/support/ScopedXDataEndpoints.h"

namespace {

std::string Rebased(const std::string& AUrl, const std::string& AOrigin)
{
  const auto lHost = AUrl.find("://");
  const auto lPath = AUrl.find('/', lHost == std::string::npos ? 0 : lHost + 3);
  return AOrigin + (lPath == std::string::npos ? std::string() : AUrl.substr(lPath));
}

} // namespace

TScopedXDataEndpoints::TScopedXDataEndpoints(const std::string& AOrigin) : FSaved(XDataEndpointTables())
{
  TXDataEndpointTables& lTables = XDataEndpointTables();
  for (std::string& lUrl : lTables.Release)
    lUrl = Rebased(lUrl, AOrigin);
  for (std::string& lUrl : lTables.Debug)
    lUrl = Rebased(lUrl, AOrigin);
  lTables.InternalDebug = Rebased(lTables.InternalDebug, AOrigin);
  lTables.InternalRelease = Rebased(lTables.InternalRelease, AOrigin);
}

TScopedXDataEndpoints::~TScopedXDataEndpoints()
{
  XDataEndpointTables() = FSaved;
}
