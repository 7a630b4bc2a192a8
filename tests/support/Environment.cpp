/*
 * Sets and clears environment variables through setenv and unsetenv, recording each name's prior
 * value before its first change, so that the destructor can put every touched name back as it was,
 * or remove it if it was absent.
 */
#include "tests/support/Environment.h"

#include <algorithm>
#include <cstdlib>

TScopedEnvironment::~TScopedEnvironment()
{
  for (auto lEntry = FSaved.rbegin(); lEntry != FSaved.rend(); ++lEntry) {
    if (lEntry->second)
      setenv(lEntry->first.c_str(), lEntry->second->c_str(), 1);
    else
      unsetenv(lEntry->first.c_str());
  }
}

void TScopedEnvironment::Remember(const std::string& AName)
{
  // Only the first change of a name records it. A second Set of PATH keeps the value from before
  // the first change, and the destructor restores that value.
  if (std::any_of(FSaved.begin(), FSaved.end(), [&](const auto& AEntry) { return AEntry.first == AName; }))
    return;
  const char* lValue = std::getenv(AName.c_str());
  FSaved.emplace_back(AName, lValue ? std::optional<std::string>(lValue) : std::nullopt);
}

void TScopedEnvironment::Set(const std::string& AName, const std::string& AValue)
{
  Remember(AName);
  setenv(AName.c_str(), AValue.c_str(), 1);
}

void TScopedEnvironment::Unset(const std::string& AName)
{
  Remember(AName);
  unsetenv(AName.c_str());
}

TScopedProxyEnvironment::TScopedProxyEnvironment()
{
  // Every spelling is cleared through Unset, so each one is restored at the end of the scope.
  for (const char* lName : {"http_proxy", "https_proxy", "no_proxy", "all_proxy", "ftp_proxy", "HTTP_PROXY",
                            "HTTPS_PROXY", "NO_PROXY", "ALL_PROXY", "FTP_PROXY"})
    Unset(lName);
}
