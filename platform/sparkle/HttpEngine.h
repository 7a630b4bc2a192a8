#pragma once
// What carries a request over the wire for THttpClient.

#include "platform/rtl/TransferProgress.h"
#include "platform/sparkle/HttpRequest.h"
#include "platform/sparkle/HttpResponse.h"

#include <functional>
#include <memory>

// Called while data moves, with the progress that the transport reports; an error it raises aborts the
// request and reaches the caller.
using TProgressEvent = std::function<void(const TTransferProgress&)>;

class THttpEngine {
public:
  virtual ~THttpEngine() = default;

  // Sends ARequest and returns the answer, whatever its status; raises when no answer arrives.
  virtual std::unique_ptr<THttpResponse> Execute(THttpRequest& ARequest, const TProgressEvent& AOnProgress) = 0;
};
