#pragma once
// What carries a request over the wire for THttpClient.

#include "platform/sparkle/HttpRequest.h"
#include "platform/sparkle/HttpResponse.h"

#include <cstdint>
#include <functional>
#include <memory>

struct THttpProgress {
  std::int64_t Sent = 0;
  std::int64_t SendTotal = 0;
  std::int64_t Received = 0;
  std::int64_t ReceiveTotal = 0; // 0 while unknown
};

// Called while data moves; an error it raises aborts the request and reaches the caller.
using TProgressEvent = std::function<void(const THttpProgress&)>;

class THttpEngine {
public:
  virtual ~THttpEngine() = default;

  // Sends ARequest and returns the answer, whatever its status; raises when no answer arrives.
  virtual std::unique_ptr<THttpResponse> Execute(THttpRequest& ARequest, const TProgressEvent& AOnProgress) = 0;
};
