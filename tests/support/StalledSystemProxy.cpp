/*
 * Points http_proxy and https_proxy at a pac+ URL on one loopback port that never answers, made on
 * the first call and shared by later ones.
 */
#include "tests/support/StalledSystemProxy.h"

#include "tests/support/UnansweredPort.h"

void StallSystemProxy(TScopedEnvironment& AEnvironment)
{
  static const TUnansweredPort* const lPort = new TUnansweredPort;
  const std::string lConfig = "pac+http://127.0.0.1:" + std::to_string(lPort->Port()) + "/proxy.pac";
  AEnvironment.Set("http_proxy", lConfig);
  AEnvironment.Set("https_proxy", lConfig);
}
