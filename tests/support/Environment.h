#pragma once
// Environment variables for the length of a scope, restored afterwards.

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TScopedEnvironment {
public:
  TScopedEnvironment() = default;
  ~TScopedEnvironment();
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

  void Set(const std::string& AName, const std::string& AValue);
  void Unset(const std::string& AName);

private:
  void Remember(const std::string& AName);

  std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

// Clears every proxy variable (http_proxy, https_proxy, no_proxy, all_proxy, ftp_proxy, in lower and
// upper case), so that a test sees only the ones it sets afterwards.
class TScopedProxyEnvironment : public TScopedEnvironment {
public:
  TScopedProxyEnvironment();
};
