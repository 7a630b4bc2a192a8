/*
 * Moves the held answer out to the first Execute, leaving an empty TCurlResponse for any later
 * call.
 */
#include "tests/support/HandOverHttpEngine.h"

#include "platform/sparkle/WinHttpResponse.h"

std::unique_ptr<THttpResponse> THandOverHttpEngine::Execute(THttpRequest&, const TProgressEvent&)
{
  return std::make_unique<TWinHttpResponse>(std::exchange(FAnswer, TCurlResponse{}));
}
