#include "platform/curl/CurlChunkLines.h"

#include <gtest/gtest.h>

namespace {

TEST(CurlChunkLines, LineThatGrowsWithoutPayloadPastTheLimitIsCaught)
{
  TCurlChunkLines lLines;
  lLines.Raw(100);
  EXPECT_TRUE(lLines.Check(90));
  for (int lRead = 0; lRead < 4; ++lRead) {
    lLines.Raw(1024);
    EXPECT_TRUE(lLines.Check(90));
  }
  lLines.Raw(1024);
  EXPECT_FALSE(lLines.Check(90));
}

TEST(CurlChunkLines, PayloadOrTrailersBetweenLinesStartTheCountAnew)
{
  TCurlChunkLines lLines;
  for (int lChunk = 0; lChunk < 100; ++lChunk) {
    // A chunk line of 4,000 bytes, then its payload.
    lLines.Raw(4000);
    EXPECT_TRUE(lLines.Check(lChunk * 10));
    lLines.Raw(10);
    EXPECT_TRUE(lLines.Check(lChunk * 10 + 10));
  }
  // Trailers are header lines: the header section bounds them.
  for (int lTrailer = 0; lTrailer < 100; ++lTrailer) {
    lLines.Raw(3000);
    lLines.Trailer(3000);
    EXPECT_TRUE(lLines.Check(1000));
  }
}

} // namespace
