/*
 * Searches the message for each wording as a substring; only the first pins host and port, and the
 * other two match any host.
 */
#include "tests/support/CurlConnectTimeout.h"

bool NamesCurlConnectTimeout(const std::string& AMessage, const std::string& AHost, int APort)
{
  const auto lHas = [&](const std::string& AText) { return AMessage.find(AText) != std::string::npos; };
  return lHas("Failed to connect to " + AHost + " port " + std::to_string(APort) + " after ") ||
         lHas("Connection timeout after ") || lHas("Connection timed out after ");
}
