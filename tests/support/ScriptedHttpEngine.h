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

  // The reason as the curl layer hands it over: a line of the gate (nothing sent, nothing hidden).
  void Script(long AStatus, const std::string& AReason, std::string AContentType, const std::string& ABody);

  std::unique_ptr<THttpResponse> Execute(THttpRequest& ARequest, const TProgressEvent& AOnProgress) override;
};
