#pragma once
// A server's answer as the curl layer received it.

#include "platform/curl/CurlHeaderSection.h"
#include "platform/rtl/PeerText.h"
#include "platform/rtl/Types.h"

#include <string>

struct TCurlResponse {
  long StatusCode = 0;
  std::string StatusReason; // as a line of Gate
  THeaderList Headers;      // as received, in order; of the final response only
  TBytes Body;              // content encoding already decoded
  // For every other text of the peer's: it hides the proxy credentials that the request sent.
  TPeerTextGate Gate{};
};
