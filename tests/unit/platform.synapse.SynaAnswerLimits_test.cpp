#include "platform/synapse/SynaAnswerLimits.h"

#include <boost/beast/http/error.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

namespace http = boost::beast::http;

using TPhase = TSynaReadPhase;

constexpr std::size_t cSection = TSynaAnswerLimits::cHeaderSectionLimit;

// What the buffer may hold in the chunked body: a chunk-size line, with the line end of the chunk before
// it, up to 4 KiB; past a line that has ended (the last chunk's), the trailers up to what is left of the
// header section.
TEST(SynaAnswerLimits, ChunkLineHasItsOwnLimitAndTrailersTheHeaderSections)
{
  TSynaAnswerLimits lLimits;
  lLimits.CountHeader(1000);
  const std::string lLine4KiB = std::string(4096, 'e');
  const struct {
    const char* Name;
    std::string Pending;
    std::size_t Limit;
  } lCases[] = {
      {"nothing yet", "", 4100},
      {"an unfinished line", "5;a=b;a=b", 4100},
      {"the end of the chunk before", "\r\n", 4100},
      {"the last chunk with trailers", "\r\n0\r\nX-Trailer: a\r\n", 5 + cSection - 1000},
      {"a line of 4 KiB that has ended", "\r\n" + lLine4KiB + "\r\n", 4100 + cSection - 1000},
      {"a line that ends past 4 KiB", "\r\n" + lLine4KiB + "e\r\n", 4100},
  };
  for (const auto& lCase : lCases)
    EXPECT_EQ(lLimits.BufferLimit(TPhase::Chunks, lCase.Pending), lCase.Limit) << lCase.Name;
  EXPECT_EQ(lLimits.BufferLimit(TPhase::Header, ""), cSection - 1000);
  lLimits.CountHeader(cSection);
  EXPECT_EQ(lLimits.BufferLimit(TPhase::Header, ""), 0u);
}

TEST(SynaAnswerLimits, ErrorsNameTheLimitTheyStandFor)
{
  TSynaAnswerLimits lLimits(5000);
  lLimits.CountHeader(cSection - 100);
  const std::string lSection = "exceeds the limit of 262144 bytes for its header section";
  const struct {
    boost::system::error_code Error;
    TPhase Phase;
    std::string Pending;
    std::string Text;
  } lCases[] = {
      {http::error::buffer_overflow, TPhase::Header, std::string(100, 'h'), lSection},
      {http::error::header_limit, TPhase::Header, std::string(100, 'h'), lSection},
      // Beast's parser says header_limit for a folded value too long, too.
      {http::error::header_limit, TPhase::Header, "X: a\r\n b",
       "exceeds the limit of 4096 bytes for a folded header field"},
      {http::error::buffer_overflow, TPhase::Chunks, std::string(4100, '0'),
       "exceeds the limit of 4096 bytes for a chunk-size line"},
      {http::error::buffer_overflow, TPhase::Chunks, "0\r\n" + std::string(200, 't'), lSection},
      {boost::system::errc::make_error_code(boost::system::errc::value_too_large), TPhase::Header, "",
       "exceeds the limit of 65533 bytes for a header field"},
      {http::error::body_limit, TPhase::Body, "", "exceeds the limit of 5000 bytes for its body"},
      {http::error::partial_message, TPhase::Body, "", ""},
      {http::error::bad_chunk, TPhase::Chunks, "x\r\n", ""},
  };
  for (const auto& lCase : lCases)
    EXPECT_EQ(lLimits.Exceeded(lCase.Error, lCase.Phase, lCase.Pending), lCase.Text) << lCase.Error.message();
}

} // namespace
