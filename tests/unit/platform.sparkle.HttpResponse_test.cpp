/*
 * Checks the lazy parts of THttpResponse through a subclass that counts calls to its two hooks:
 * LoadHeaders fills the header set and CreateContentStream supplies the body. The base class calls
 * each hook at most once, on first access, and hands out the same object afterwards.
 * GetContentAsString is then checked over bodies holding valid and invalid UTF-8.
 */
#include "platform/sparkle/HttpResponse.h"

#include <gtest/gtest.h>

namespace {

// A response that counts how often the base prepares its parts.
class TCountingResponse : public THttpResponse {
public:
  explicit TCountingResponse(TBytes ABody) : FBody(std::move(ABody)) {}

  int HeaderLoads = 0;
  int StreamsCreated = 0;

  std::int64_t ContentLength() override { return static_cast<std::int64_t>(FBody.size()); }
  std::string ContentType() override { return "text/plain"; }
  std::string ContentEncoding() override { return ""; }
  int StatusCode() override { return 200; }
  std::string StatusReason() override { return "OK"; }
  bool Chunked() override { return false; }

protected:
  std::unique_ptr<TStream> CreateContentStream() override
  {
    ++StreamsCreated;
    return std::make_unique<TBytesStream>(FBody);
  }
  void LoadHeaders(THttpHeaders& AHeaders) override
  {
    ++HeaderLoads;
    AHeaders.AddValue("Content-Type", "text/plain");
  }

private:
  TBytes FBody;
};

TEST(THttpResponse, HeaderSetAndContentStreamArePreparedOnceOnFirstAccess)
{
  TCountingResponse lResponse(TBytes{'a', 'b', 'c'});
  // Nothing is prepared at construction; both counters move only when Headers or ContentAsStream
  // is first called.
  EXPECT_EQ(lResponse.HeaderLoads, 0);
  EXPECT_EQ(lResponse.StreamsCreated, 0);
  THttpHeaders& lFirst = lResponse.Headers();
  EXPECT_EQ(&lFirst, &lResponse.Headers());
  EXPECT_EQ(lResponse.HeaderLoads, 1);
  EXPECT_EQ(lResponse.Headers().Get("content-type"), "text/plain");

  TStream& lStream = lResponse.ContentAsStream();
  EXPECT_EQ(&lStream, &lResponse.ContentAsStream());
  lStream.SetPosition(2);
  // ContentAsBytes returns the whole body even though the shared stream sits at offset 2, and it
  // puts that offset back afterwards.
  EXPECT_EQ(lResponse.ContentAsBytes(), (TBytes{'a', 'b', 'c'}));
  EXPECT_EQ(lStream.Position(), 2) << "reading the bytes leaves the stream where it was";
  EXPECT_EQ(lResponse.StreamsCreated, 1);
}

struct TTextCase {
  const char* Name;
  TBytes Bytes;
  std::string Text;
};

// Lets gtest name a failing case by its Name instead of printing the raw bytes.
void PrintTo(const TTextCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class ContentAsString : public testing::TestWithParam<TTextCase> {};

TEST_P(ContentAsString, DecodesUtf8AndReplacesInvalidSequences)
{
  // Each case feeds its Bytes in as the body and expects Text back; the case names tell which kind
  // of sequence is exercised.
  TCountingResponse lResponse(GetParam().Bytes);
  EXPECT_EQ(lResponse.GetContentAsString(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ContentAsString,
    testing::Values(TTextCase{"Empty", {}, ""}, TTextCase{"Umlaut", {'F', 0xC3, 0xBC, 'r'}, "F\xC3\xBCr"},
                    TTextCase{"Latin1Byte", {'F', 0xFC, 'r'}, "F\xEF\xBF\xBDr"},
                    TTextCase{"CutSequence", {'a', 0xE2, 0x82}, "a\xEF\xBF\xBD\xEF\xBF\xBD"},
                    TTextCase{"Overlong", {0xC0, 0xAF}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
                    TTextCase{"Surrogate", {0xED, 0xA0, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                    TTextCase{"FourBytes", {0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"}));

} // namespace
