#pragma once
// An HTTP engine without a network that hands the one answer it holds to the first request, body and
// all, without a copy: for reading a large answer as the client reads it, with nothing else holding it.

#include "platform/curl/CurlResponse.h"
#include "platform/sparkle/HttpEngine.h"

class THandOverHttpEngine : public THttpEngine {
public:
  explicit THandOverHttpEngine(TCurlResponse AAnswer) : FAnswer(std::move(AAnswer)) {}

  // A second request gets an empty answer with status 0.
  std::unique_ptr<THttpResponse> Execute(THttpRequest& ARequest, const TProgressEvent& AOnProgress) override;

private:
  TCurlResponse FAnswer;
};
