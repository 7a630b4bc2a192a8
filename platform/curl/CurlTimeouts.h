#pragma once
// The two bounds of a request's time.

#include <chrono>

struct TCurlTimeouts {
  std::chrono::milliseconds Connect{15000}; // to establish the connection (to the proxy, if any)
  std::chrono::milliseconds Request{30000}; // the whole request, connection included
};
