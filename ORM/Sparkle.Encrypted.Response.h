#pragma once
// An HTTP response that stands in for one whose body arrived encrypted: it decrypts the body once, at
// construction, and serves the plaintext from then on; status, reason, content type and encoding, the
// chunked flag, the headers and the gate for the peer's texts come from the received response, which it
// owns.

#include "platform/rtl/Classes.h"
#include "platform/sparkle/HttpResponse.h"

#include <functional>
#include <memory>

// Called once, during construction, with the received body, which it may take over; the wrapper keeps
// no reference to it.
using TDecryptFunc = std::function<TBytes(TBytes AData)>;

class TEncryptedHttpResponse : public THttpResponse {
public:
  // Takes AOrig over only when construction succeeds: when reading or decrypting the body raises, AOrig
  // still holds the received response and the error passes on.
  TEncryptedHttpResponse(std::unique_ptr<THttpResponse>& AOrig, const TDecryptFunc& ADecrypt);

  std::int64_t ContentLength() override;
  std::string ContentType() override;
  std::string ContentEncoding() override;
  int StatusCode() override;
  std::string StatusReason() override;
  bool Chunked() override;
  TBytes ContentAsBytes() override;
  std::span<const std::uint8_t> ContentView() override;
  // The decrypted body itself; it stays the wrapper's.
  TStream& ContentAsStream() override;
  std::string GetContentAsString() override;
  const TPeerTextGate& PeerTextGate() override;

protected:
  std::unique_ptr<TStream> CreateContentStream() override;
  void LoadHeaders(THttpHeaders& AHeaders) override;

private:
  // Destroyed in reverse order: the received response first, then the decrypted body, then the base.
  std::unique_ptr<TBytesStream> FBytes;
  std::unique_ptr<THttpResponse> FOrig;
};
