#include "platform/synapse/SynaAnswerLimits.h"

#include <boost/beast/http/error.hpp>

namespace http = boost::beast::http;

namespace {

constexpr std::size_t cChunkLineLimit = TSynaAnswerLimits::cChunkLineLimit;
// What the client reads, and the parser takes, at once of a body: its bytes never stay in the buffer.
constexpr std::size_t cBodyRead = 64 * 1024;
// Beast keeps the line end of the chunk before with the next chunk-size line, which has its own.
constexpr std::size_t cChunkLineEnds = 4;

// Where the chunk-size line that APending begins with ends (after its CRLF); 0 when it does not end
// within the limit. After the line come the chunk's data, or the trailers of the last chunk, which
// Beast takes whole with its line.
std::size_t ChunkLineEnd(std::string_view APending)
{
  const std::size_t lStart = APending.starts_with("\r\n") ? 2 : 0;
  const std::size_t lEnd = APending.substr(0, cChunkLineLimit + cChunkLineEnds).find("\r\n", lStart);
  return lEnd == std::string_view::npos ? 0 : lEnd + 2;
}

std::string Limit(std::size_t ABytes, const char* AWhat)
{
  return "exceeds the limit of " + std::to_string(ABytes) + " bytes for " + AWhat;
}

} // namespace

std::size_t TSynaAnswerLimits::HeaderLeft() const
{
  return FHeaderBytes < cHeaderSectionLimit ? cHeaderSectionLimit - FHeaderBytes : 0;
}

std::size_t TSynaAnswerLimits::BufferLimit(TSynaReadPhase APhase, std::string_view APending) const
{
  switch (APhase) {
  case TSynaReadPhase::Header: return HeaderLeft();
  case TSynaReadPhase::Body: return cBodyRead;
  case TSynaReadPhase::Chunks: {
    const std::size_t lLineEnd = ChunkLineEnd(APending);
    return lLineEnd == 0 ? cChunkLineLimit + cChunkLineEnds : lLineEnd + HeaderLeft();
  }
  }
  return 0;
}

std::string TSynaAnswerLimits::Exceeded(const boost::system::error_code& AError, TSynaReadPhase APhase,
                                        std::string_view APending) const
{
  const std::string lSection = Limit(cHeaderSectionLimit, "its header section");
  if (AError == http::error::buffer_overflow)
    return APhase == TSynaReadPhase::Chunks && ChunkLineEnd(APending) == 0 ? Limit(cChunkLineLimit, "a chunk-size line")
                                                                           : lSection;
  // Beast's parser says the same of a header section at its limit and of a folded value too long.
  if (AError == http::error::header_limit)
    return APending.size() >= HeaderLeft() ? lSection : Limit(cFoldedFieldLimit, "a folded header field");
  if (AError == boost::system::errc::value_too_large)
    return Limit(cFieldLimit, "a header field");
  if (AError == http::error::body_limit)
    return Limit(FBodyLimit, "its body");
  return {};
}
