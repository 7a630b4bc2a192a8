#pragma once
// An HTTP engine without a network: answers every request with the scripted response and keeps the
// requests it was given. For tests of what sits above the engine (XData client, contracts, hooks).

#include "platform/curl/CurlResponse.h"
#include "platform/sparkle/HttpEngine.h"

#include <string>
#include <vector>

class TScriptedHttpEngine : public THttpEngine {
public:
  TCurlResponse Answer;
  std::vector<THttpRequest> Requests;

  void Script(long AStatus, std::string AReason, std::string AContentType, const std::string& ABody);

  std::unique_ptr<THttpResponse> Execute(THttpRequest& ARequest, const TProgressEvent& AOnProgress) override;
};
