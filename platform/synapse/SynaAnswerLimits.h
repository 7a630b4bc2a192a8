#pragma once
// How much of a peer's answer the socket HTTP client takes: the header section (the status line and
// headers of every interim answer and of the final one, and the trailers after a chunked body) at most
// 256 KiB in all, a chunk-size line with its extensions at most 4 KiB, the body at most what the
// caller allows. Beast's parser needs a header, a chunk-size line and the trailers whole in the read
// buffer, so the client reads into the buffer, and hands the parser at once, no more than the limit of
// what is being parsed: a header, a line or trailers that do not fit have exceeded it.

#include <boost/system/error_code.hpp>

#include <cstddef>
#include <string>
#include <string_view>

enum class TSynaReadPhase {
  Header, // the status line and the headers of an answer
  Body,   // a body by its length or up to the connection's end: the parser takes every byte it gets
  Chunks  // a chunked body: what the parser leaves is an unfinished chunk-size line, or the last one with
          // the trailers after it
};

class TSynaAnswerLimits {
public:
  static constexpr std::size_t cHeaderSectionLimit = 256 * 1024;
  static constexpr std::size_t cChunkLineLimit = 4 * 1024;
  // What Beast's parser and fields take: a folded header value, a header field's name or value.
  static constexpr std::size_t cFoldedFieldLimit = 4096;
  static constexpr std::size_t cFieldLimit = 65533;

  explicit TSynaAnswerLimits(std::size_t ABodyLimit = 0) : FBodyLimit(ABodyLimit) {}

  // Bytes of a header that the parser has taken.
  void CountHeader(std::size_t ABytes) { FHeaderBytes += ABytes; }
  // What is left of the header section's total.
  std::size_t HeaderLeft() const;
  // The most the read buffer may hold, and the parser be given at once, in APhase, APending being the
  // bytes the parser has not taken.
  std::size_t BufferLimit(TSynaReadPhase APhase, std::string_view APending) const;
  // The limit that AError, from a read in APhase with APending left in the buffer, stands for: "exceeds
  // the limit of 262144 bytes for its header section"; empty for an error that is no limit's. A full
  // buffer reads as buffer_overflow, a header field too long for Beast's fields as value_too_large.
  std::string Exceeded(const boost::system::error_code& AError, TSynaReadPhase APhase, std::string_view APending) const;

private:
  std::size_t FBodyLimit;
  std::size_t FHeaderBytes = 0;
};
