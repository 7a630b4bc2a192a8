/*
 * Script stores one response. Execute copies each request into Requests and then replays the
 * stored response in a new response object.
 */
#include "tests/support/ScriptedHttpEngine.h"

#include "platform/sparkle/WinHttpResponse.h"

void TScriptedHttpEngine::Script(long AStatus, const std::string& AReason, std::string AContentType,
                                 const std::string& ABody)
{
  Answer = {AStatus,
            TPeerTextGate().Line(AReason),
            {{"Content-Type", std::move(AContentType)}},
            TBytes(ABody.begin(), ABody.end())};
}

std::unique_ptr<THttpResponse> TScriptedHttpEngine::Execute(THttpRequest& ARequest, const TProgressEvent&)
{
  Requests.push_back(ARequest);
  return std::make_unique<TWinHttpResponse>(Answer);
}
