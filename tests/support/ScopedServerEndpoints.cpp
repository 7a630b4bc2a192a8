/*
 * Rebases both endpoint collections at once. Release URLs go to one of two servers, chosen by
 * their host, and every other URL goes to a third origin. The new collections are built from
 * copies and assigned only after every URL has been mapped. The destructor restores the copies
 * taken before.
 */
#include "tests/support/ScopedServerEndpoints.h"

#include "tests/support/RebaseUrl.h"

#include <stdexcept>

namespace {

std::string HostOf(const std::string& AUrl)
{
  const auto lScheme = AUrl.find("://");
  const auto lStart = lScheme == std::string::npos ? 0 : lScheme + 3;
  return AUrl.substr(lStart, AUrl.find_first_of(":/", lStart) - lStart);
}

class TRebase {
public:
  TRebase(const std::string& AServer1, const std::string& AServer2, const std::string& AElsewhere)
      : FServer1(AServer1), FServer2(AServer2), FElsewhere(AElsewhere)
  {
  }

  void Release(std::string& AUrl) const
  {
    const std::string lHost = HostOf(AUrl);
    // Only the two known release hosts are accepted; any other host throws logic_error and the
    // constructor stops there.
    if (lHost != "appserver1.tarvo.example" && lHost != "appserver2.tarvo.example")
      throw std::logic_error("release endpoint on an unknown host: " + AUrl);
    AUrl = RebaseUrl(AUrl, lHost == "appserver1.tarvo.example" ? FServer1 : FServer2);
  }
  void Other(std::string& AUrl) const { AUrl = RebaseUrl(AUrl, FElsewhere); }

private:
  // These are references only: TRebase lives inside the constructor, while the argument strings it
  // refers to outlive it.
  const std::string& FServer1;
  const std::string& FServer2;
  const std::string& FElsewhere;
};

} // namespace

TScopedServerEndpoints::TScopedServerEndpoints(const std::string& AServer1, const std::string& AServer2,
                                               const std::string& AElsewhere)
    : FSavedBanks(RemObjectsEndpointBanks()), FSavedTables(XDataEndpointTables())
{
  // Built aside, so that an unknown host leaves the tables as they were.
  const TRebase lRebase(AServer1, AServer2, AElsewhere);
  TRemObjectsEndpointBanks lBanks = FSavedBanks;
  TXDataEndpointTables lTables = FSavedTables;
  for (std::string& lUrl : lBanks.Release)
    lRebase.Release(lUrl);
  for (std::string& lUrl : lTables.Release)
    lRebase.Release(lUrl);
  for (auto* lOthers : {&lBanks.Beta, &lBanks.Debug, &lTables.Debug})
    for (std::string& lUrl : *lOthers)
      lRebase.Other(lUrl);
  // The two internal URLs are single strings rather than lists, so each is rebased on its own.
  lRebase.Other(lTables.InternalDebug);
  lRebase.Other(lTables.InternalRelease);
  RemObjectsEndpointBanks() = lBanks;
  XDataEndpointTables() = lTables;
}

TScopedServerEndpoints::~TScopedServerEndpoints()
{
  RemObjectsEndpointBanks() = FSavedBanks;
  XDataEndpointTables() = FSavedTables;
}
