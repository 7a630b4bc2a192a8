/*
 * Builds a TWinHttpResponse from a status, a reason, a list of header lines and a body, then
 * checks what the response reports. Header names match in any case and repeated names are joined
 * into one entry. Chunked and ContentEncoding read those joined values.
 */
#include "platform/sparkle/WinHttpResponse.h"

#include <gtest/gtest.h>

namespace {

TEST(TWinHttpResponse, ReportsWhatArrivedWithHeaderNamesInAnyCase)
{
  TWinHttpResponse lResponse({404,
                              "Not Found",
                              {{"content-type", "application/json"},
                               {"CONTENT-ENCODING", "gzip"},
                               {"Transfer-Encoding", "Chunked"},
                               {"Via", "a"},
                               {"via", "b"}},
                              TBytes{'{', '}'}});
  EXPECT_EQ(lResponse.StatusCode(), 404);
  EXPECT_EQ(lResponse.StatusReason(), "Not Found");
  EXPECT_EQ(lResponse.ContentType(), "application/json");
  EXPECT_EQ(lResponse.ContentEncoding(), "gzip");
  // The value is spelled Chunked, so the coding is matched without regard to case.
  EXPECT_TRUE(lResponse.Chunked());
  // This comes from the two-byte body, since no Content-Length header is given.
  EXPECT_EQ(lResponse.ContentLength(), 2);
  EXPECT_EQ(lResponse.Headers().Get("VIA"), "a,b");
  // There are five lines but four headers, because both Via lines fold into one entry.
  EXPECT_EQ(lResponse.Headers().Count(), 4u);
}

// A name that came twice reads as its header set holds it: the values joined, so a chunked coding in
// the second line still counts.
TEST(TWinHttpResponse, RepeatedHeaderReadsAsItsValuesJoined)
{
  TWinHttpResponse lResponse({200,
                              "OK",
                              {{"Transfer-Encoding", "gzip"},
                               {"Content-Encoding", "gzip"},
                               {"transfer-encoding", "chunked"},
                               {"CONTENT-ENCODING", "br"}},
                              {}});
  // The joined value is gzip,chunked, and the chunked coding inside it is still found.
  EXPECT_TRUE(lResponse.Chunked());
  EXPECT_EQ(lResponse.ContentEncoding(), "gzip,br");
  EXPECT_EQ(lResponse.ContentEncoding(), lResponse.Headers().Get("Content-Encoding"));
}

TEST(TWinHttpResponse, WithoutTransferEncodingIsNotChunked)
{
  TWinHttpResponse lResponse({200, "OK", {}, {}});
  EXPECT_FALSE(lResponse.Chunked());
  EXPECT_EQ(lResponse.ContentType(), "");
  EXPECT_TRUE(lResponse.ContentAsBytes().empty());
}

} // namespace
