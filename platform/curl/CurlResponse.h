#pragma once
// A server's answer as the curl layer received it.

#include "platform/curl/CurlHeaderSection.h"
#include "platform/rtl/Types.h"

#include <string>

struct TCurlResponse {
  long StatusCode = 0;
  // The peer's, as one line of at most 200 characters (platform/rtl/PeerText.h), the proxy password hidden.
  std::string StatusReason;
  THeaderList Headers; // as received, in order; of the final response only
  TBytes Body;         // content encoding already decoded
};
