#pragma once
// Endpoint URLs moved onto a test server.

#include <string>

// AUrl with its scheme, host and port replaced by AOrigin ("https://127.0.0.1:<port>"); its path stays.
std::string RebaseUrl(const std::string& AUrl, const std::string& AOrigin);
