/*
 * Checks that TEncryptedHttpResponse wraps a received THttpResponse, passed as a unique_ptr by
 * reference together with a decrypt function. The constructor runs the function once on the
 * received body and serves its result as the content. Status, reason, type, encoding and headers
 * still come from the received response. The wrapper takes the pointer only when decryption
 * succeeds, so a throwing function leaves it with the caller. TReceived sets the fixture's
 * FDestroyed flag in its destructor, which lets the tests see exactly when the received response
 * is freed.
 */
#include "ORM/Sparkle.Encrypted.Response.h"
#include "platform/sparkle/WinHttpResponse.h"

#include <gtest/gtest.h>

namespace {

// A received response that reports its destruction.
class TReceived : public TWinHttpResponse {
public:
  // ADestroyed points at the fixture's FDestroyed, which must outlive this object; the destructor
  // writes through it.
  TReceived(TCurlResponse AResponse, bool* ADestroyed) : TWinHttpResponse(std::move(AResponse)), FDestroyed(ADestroyed)
  {
  }
  ~TReceived() override { *FDestroyed = true; }

private:
  bool* FDestroyed;
};

class EncryptedResponseTest : public testing::Test {
protected:
  // Content-Length 99 matches none of the bodies used here, so a ContentLength of 5 shows the
  // length comes from the decrypted body. X-Twice appears twice to test joining, and the
  // lower-case content-type tests case-blind lookup.
  std::unique_ptr<THttpResponse> Received(long AStatus, std::string AReason, TBytes ABody)
  {
    return std::make_unique<TReceived>(TCurlResponse{AStatus,
                                                     std::move(AReason),
                                                     {{"content-type", "application/json"},
                                                      {"Content-Length", "99"},
                                                      {"Content-Encoding", "gzip"},
                                                      {"X-Twice", "a"},
                                                      {"X-Twice", "b"}},
                                                     std::move(ABody)},
                                       &FDestroyed);
  }

  bool FDestroyed = false;
};

// Keeps at most the first five bytes of its input, so 32 received bytes are served as 5. The
// std::min keeps bodies shorter than five bytes from reading past their end.
const TDecryptFunc cFirstFive = [](const TBytes& AData) {
  return TBytes(AData.begin(), AData.begin() + std::min<std::ptrdiff_t>(5, AData.size()));
};

TEST_F(EncryptedResponseTest, ServesDecryptedBodyWithItsOwnLength)
{
  auto lOrig = Received(200, "OK", TBytes(32, 'x'));
  TEncryptedHttpResponse lResponse(lOrig, cFirstFive);
  EXPECT_EQ(lOrig, nullptr) << "the wrapper owns the received response";
  EXPECT_EQ(lResponse.ContentLength(), 5);
  EXPECT_EQ(lResponse.ContentAsBytes(), TBytes(5, 'x'));
  EXPECT_EQ(lResponse.GetContentAsString(), "xxxxx");

  TStream& lStream = lResponse.ContentAsStream();
  // Every call returns the same stream object, and it starts at position 0.
  EXPECT_EQ(&lStream, &lResponse.ContentAsStream());
  EXPECT_EQ(lStream.Position(), 0);
  TBytes lCopy = lResponse.ContentAsBytes();
  lCopy[0] = 'y';
  EXPECT_EQ(lResponse.ContentAsBytes()[0], 'x') << "every call gives a fresh copy";
}

TEST_F(EncryptedResponseTest, StatusReasonTypeEncodingAndHeadersComeFromTheReceivedResponse)
{
  auto lOrig = Received(500, "Internal Server Error", TBytes(16, 'e'));
  TEncryptedHttpResponse lResponse(lOrig, cFirstFive);
  EXPECT_EQ(lResponse.StatusCode(), 500);
  EXPECT_EQ(lResponse.StatusReason(), "Internal Server Error");
  EXPECT_EQ(lResponse.ContentType(), "application/json");
  EXPECT_EQ(lResponse.ContentEncoding(), "gzip");
  EXPECT_FALSE(lResponse.Chunked());
  THttpHeaders& lHeaders = lResponse.Headers();
  // Five received header entries collapse to four names, because the two X-Twice values are joined
  // as "a,b".
  EXPECT_EQ(lHeaders.Get("Content-Type"), "application/json") << "each name once, not joined with itself";
  EXPECT_EQ(lHeaders.Get("x-twice"), "a,b");
  EXPECT_EQ(lHeaders.Count(), 4u);
}

TEST_F(EncryptedResponseTest, EmptyBodyReachesTheDecryptFunctionEmpty)
{
  auto lOrig = Received(204, "No Content", {});
  std::optional<TBytes> lSeen;
  // Records what the decrypt function was given and returns it unchanged, so an empty body must
  // arrive as an empty TBytes.
  TEncryptedHttpResponse lResponse(lOrig, [&](const TBytes& AData) {
    lSeen = AData;
    return AData;
  });
  ASSERT_TRUE(lSeen.has_value());
  EXPECT_TRUE(lSeen->empty());
  EXPECT_EQ(lResponse.ContentLength(), 0);
}

TEST_F(EncryptedResponseTest, FailedDecryptionLeavesTheReceivedResponseWithItsHolder)
{
  auto lOrig = Received(200, "OK", TBytes(16, 'x'));
  THttpResponse* const lBefore = lOrig.get();
  // The function throws inside the constructor, so lOrig must keep the same pointer and the
  // response must stay alive until lOrig is reset.
  EXPECT_THROW(TEncryptedHttpResponse(lOrig, [](const TBytes&) -> TBytes { throw Exception("wrong key"); }), Exception);
  EXPECT_EQ(lOrig.get(), lBefore);
  EXPECT_FALSE(FDestroyed);
  lOrig.reset();
  EXPECT_TRUE(FDestroyed);
}

TEST_F(EncryptedResponseTest, FreeingTheWrapperFreesTheReceivedResponse)
{
  auto lOrig = Received(200, "OK", TBytes(16, 'x'));
  // FDestroyed stays false while the wrapper lives, which shows it now owns the received response.
  auto lWrapper = std::make_unique<TEncryptedHttpResponse>(lOrig, cFirstFive);
  EXPECT_FALSE(FDestroyed);
  lWrapper.reset();
  EXPECT_TRUE(FDestroyed);
}

} // namespace
