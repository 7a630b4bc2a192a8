#pragma once
// How far a request has come: bytes sent and received, and the totals where known. The transport
// reports it, and the HTTP client hands it to its progress handler as it is.

#include <cstdint>

struct TTransferProgress {
  std::int64_t Sent = 0;
  std::int64_t SendTotal = 0;
  std::int64_t Received = 0;
  std::int64_t ReceiveTotal = 0; // 0 while unknown
};
