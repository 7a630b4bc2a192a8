#pragma once
// How far a request has come: bytes sent and received, and the totals where known.

#include <cstdint>

struct TCurlProgress {
  std::int64_t Sent = 0;
  std::int64_t SendTotal = 0;
  std::int64_t Received = 0;
  std::int64_t ReceiveTotal = 0; // 0 while unknown
};
