/*
 * Saves a copy of the endpoint banks, rewrites every release, beta and debug URL in place onto the
 * origin, and puts the copy back when destroyed.
 */
#include "tests/support/ScopedRemObjectsEndpoints.h"

#include "tests/support/RebaseUrl.h"

TScopedRemObjectsEndpoints::TScopedRemObjectsEndpoints(const std::string& AOrigin) : FSaved(RemObjectsEndpointBanks())
{
  TRemObjectsEndpointBanks& lBanks = RemObjectsEndpointBanks();
  for (auto* lBank : {&lBanks.Release, &lBanks.Beta, &lBanks.Debug})
    for (std::string& lUrl : *lBank)
      lUrl = RebaseUrl(lUrl, AOrigin);
}

TScopedRemObjectsEndpoints::~TScopedRemObjectsEndpoints()
{
  RemObjectsEndpointBanks() = FSaved;
}
