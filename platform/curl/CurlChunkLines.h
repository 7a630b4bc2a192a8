#pragma once
// libcurl decodes a chunked body itself and bounds no chunk-size line: it skips a chunk extension of any
// length, until the request timeout. What it shows are the raw body bytes (its debug callback), the
// payload the chunks held (its download counter) and the trailer lines (the header callback): the bytes
// that are none of these belong to chunk-size lines. Too many of them since the payload last grew make
// a line past its limit. libcurl reports a read at a time, so a line is caught within a read of the limit.

#include <cstddef>
#include <cstdint>

class TCurlChunkLines {
public:
  static constexpr std::int64_t cLimit = 4 * 1024;

  // Body bytes as they arrived, chunk lines included.
  void Raw(std::size_t ACount) { FRaw += static_cast<std::int64_t>(ACount); }
  // A header line read after the head of the answer: a trailer.
  void Trailer(std::size_t ACount);
  // APayload: the chunk payload so far. False when the bytes of chunk lines since the payload last grew
  // are past the limit.
  bool Check(std::int64_t APayload);

private:
  std::int64_t FRaw = 0;
  std::int64_t FTrailers = 0;
  std::int64_t FPayload = 0;
  std::int64_t FMark = 0; // chunk line bytes when the payload or the trailers last grew
};
