#include "platform/curl/CurlChunkLines.h"

namespace {

// Line breaks around a chunk line, and the last chunk's short line before a trailer that has not all
// arrived yet.
constexpr std::int64_t cSlack = 64;

} // namespace

void TCurlChunkLines::Trailer(std::size_t ACount)
{
  FTrailers += static_cast<std::int64_t>(ACount);
}

bool TCurlChunkLines::Check(std::int64_t APayload)
{
  const std::int64_t lLines = FRaw - APayload - FTrailers;
  if (APayload != FPayload || lLines < FMark) {
    FPayload = APayload;
    FMark = lLines;
    return true;
  }
  return lLines - FMark <= cLimit + cSlack;
}
