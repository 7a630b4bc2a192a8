/*
 * Drives THttpClient::Send through a fake engine to pin down how the two hooks wrap a request.
 * OnSendingRequest may edit the request before the engine sees it, and by throwing it can stop the
 * request from being sent. OnResponseReceived gets the engine's response by reference and may
 * replace it, throw, or drop it. TFakeResponse sets a caller's flag when it is destroyed, which is
 * how the tests see that a replaced or abandoned response was freed.
 */
#include "platform/sparkle/HttpClient.h"

#include <gtest/gtest.h>

namespace {

class TFakeResponse : public THttpResponse {
public:
  TFakeResponse(int AStatus, bool* ADestroyed) : FStatus(AStatus), FDestroyed(ADestroyed) {}
  ~TFakeResponse() override
  {
    if (FDestroyed)
      *FDestroyed = true;
  }

  std::int64_t ContentLength() override { return 0; }
  std::string ContentType() override { return ""; }
  std::string ContentEncoding() override { return ""; }
  int StatusCode() override { return FStatus; }
  std::string StatusReason() override { return ""; }
  bool Chunked() override { return false; }

protected:
  std::unique_ptr<TStream> CreateContentStream() override { return std::make_unique<TBytesStream>(); }
  void LoadHeaders(THttpHeaders&) override {}

private:
  int FStatus;
  bool* FDestroyed;
};

class TFakeEngine : public THttpEngine {
public:
  explicit TFakeEngine(bool* ADestroyed) : FDestroyed(ADestroyed) {}
  std::vector<std::string> Sent;

  std::unique_ptr<THttpResponse> Execute(THttpRequest& ARequest, const TProgressEvent&) override
  {
    // Records the header the sending hook sets. A missing header reads as an empty string, so ""
    // stands for a request that reached the engine without it.
    Sent.push_back(ARequest.Headers().Get("X-Hook"));
    return std::make_unique<TFakeResponse>(200, FDestroyed);
  }

private:
  bool* FDestroyed;
};

class THttpClientTest : public testing::Test {
protected:
  // Ownership of the engine passes to FClient, while FEngine keeps a plain pointer for inspection.
  // FDestroyed is declared first, so it is initialized before the engine gets its address and is
  // destroyed after the client.
  THttpClientTest() : FEngine(new TFakeEngine(&FDestroyed)), FClient(std::unique_ptr<THttpEngine>(FEngine)) {}

  bool FDestroyed = false;
  TFakeEngine* FEngine;
  THttpClient FClient;
  THttpRequest FRequest{"POST", "https://server.example/x"};
};

TEST_F(THttpClientTest, SendingHookSeesRequestBeforeEngineAndResponseHookMayReplaceAnswer)
{
  FClient.OnSendingRequest = [](THttpRequest& ARequest) { ARequest.Headers().SetValue("X-Hook", "set"); };
  FClient.OnResponseReceived = [](THttpRequest&, std::unique_ptr<THttpResponse>& AResponse) {
    AResponse = std::make_unique<TFakeResponse>(299, nullptr);
  };
  const auto lResponse = FClient.Send(FRequest);
  EXPECT_EQ(FEngine->Sent, std::vector<std::string>{"set"});
  EXPECT_EQ(lResponse->StatusCode(), 299);
  // The 299 response carries no flag, so only the engine's 200 response can have set FDestroyed.
  EXPECT_TRUE(FDestroyed) << "the replaced response is freed";
}

TEST_F(THttpClientTest, RaisingResponseHookFreesTheResponseAndPassesTheError)
{
  FClient.OnResponseReceived = [](THttpRequest&, std::unique_ptr<THttpResponse>&) { throw Exception("hook failed"); };
  EXPECT_THROW(FClient.Send(FRequest), Exception);
  EXPECT_TRUE(FDestroyed);
}

TEST_F(THttpClientTest, RaisingSendingHookSendsNothing)
{
  FClient.OnSendingRequest = [](THttpRequest&) { throw Exception("no key"); };
  EXPECT_THROW(FClient.Send(FRequest), Exception);
  // Sent is still empty, which shows that the engine's Execute never ran.
  EXPECT_TRUE(FEngine->Sent.empty());
}

TEST_F(THttpClientTest, HookThatDropsTheResponseIsAnError)
{
  FClient.OnResponseReceived = [](THttpRequest&, std::unique_ptr<THttpResponse>& AResponse) { AResponse.reset(); };
  // A hook that leaves a null response makes Send throw instead of returning null.
  EXPECT_THROW(FClient.Send(FRequest), Exception);
}

} // namespace
