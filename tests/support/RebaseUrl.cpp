/*
 * Keeps the path from the first slash after "://" and puts AOrigin before it; a URL without such a
 * slash gives AOrigin alone.
 */
#include "tests/support/RebaseUrl.h"

std::string RebaseUrl(const std::string& AUrl, const std::string& AOrigin)
{
  const auto lHost = AUrl.find("://");
  const auto lPath = AUrl.find('/', lHost == std::string::npos ? 0 : lHost + 3);
  return AOrigin + (lPath == std::string::npos ? std::string() : AUrl.substr(lPath));
}
