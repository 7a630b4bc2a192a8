/*
 * TWinHttpResponse owns the received TCurlResponse and derives every answer from it. ContentView
 * and PeerTextGate return references into that object, valid while the response lives. The base
 * builds its header set and stream lazily from the same data through LoadHeaders and
 * CreateContentStream.
 */
#pragma once
// The WinHTTP engine's response: what the curl layer received, body decoded already.

#include "platform/curl/CurlResponse.h"
#include "platform/sparkle/HttpResponse.h"

class TWinHttpResponse : public THttpResponse {
public:
  explicit TWinHttpResponse(TCurlResponse AReceived);

  std::int64_t ContentLength() override;
  std::string ContentType() override;
  std::string ContentEncoding() override;
  int StatusCode() override;
  std::string StatusReason() override;
  bool Chunked() override;
  TBytes ContentAsBytes() override;
  std::span<const std::uint8_t> ContentView() override { return FReceived.Body; }
  const TPeerTextGate& PeerTextGate() override { return FReceived.Gate; }

protected:
  std::unique_ptr<TStream> CreateContentStream() override;
  void LoadHeaders(THttpHeaders& AHeaders) override;

private:
  std::string Received(const std::string& AName) const;

  TCurlResponse FReceived;
};
