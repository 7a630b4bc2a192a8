#pragma once
// A received response. The base prepares its header set and its content stream lazily, once, on first
// access: the header set through LoadHeaders, the stream through CreateContentStream. It owns both and
// frees them with itself. Derived responses (an engine's, a wrapper's) give the eleven operations.

#include "platform/rtl/Classes.h"
#include "platform/rtl/PeerText.h"
#include "platform/rtl/Types.h"
#include "platform/sparkle/HttpHeaders.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

class THttpResponse {
public:
  THttpResponse() = default;
  virtual ~THttpResponse() = default;
  THttpResponse(const THttpResponse&) = delete;
  THttpResponse& operator=(const THttpResponse&) = delete;

  // The header set, filled through LoadHeaders on first access.
  THttpHeaders& Headers();

  virtual std::int64_t ContentLength() = 0;
  virtual std::string ContentType() = 0;
  virtual std::string ContentEncoding() = 0;
  virtual int StatusCode() = 0;
  // As a line of PeerTextGate.
  virtual std::string StatusReason() = 0;
  virtual bool Chunked() = 0;
  // A new copy of the body on every call.
  virtual TBytes ContentAsBytes();
  // The body itself, valid while the response lives: a reader of a large answer need not copy it. This
  // base's keeps one copy.
  virtual std::span<const std::uint8_t> ContentView();
  // The body as a stream that stays the response's: the base's content stream, made on first access.
  virtual TStream& ContentAsStream();
  // The body as text in the system's text encoding (UTF-8; invalid sequences become U+FFFD).
  virtual std::string GetContentAsString();
  // The gate for the texts of the peer's that a caller shows: it hides the proxy credentials that the
  // request sent. This base's hides nothing.
  virtual const TPeerTextGate& PeerTextGate();

protected:
  // Creates the content stream that the base then owns.
  virtual std::unique_ptr<TStream> CreateContentStream() = 0;
  // Fills AHeaders with the received headers.
  virtual void LoadHeaders(THttpHeaders& AHeaders) = 0;
  // LoadHeaders of another response, for wrappers that forward to the response they wrap.
  static void LoadHeadersOf(THttpResponse& AResponse, THttpHeaders& AHeaders) { AResponse.LoadHeaders(AHeaders); }

private:
  std::unique_ptr<THttpHeaders> FHeaders;
  std::unique_ptr<TStream> FContentStream;
  std::optional<TBytes> FContentCopy;
};
