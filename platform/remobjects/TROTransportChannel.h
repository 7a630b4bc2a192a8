#pragma once
// The channel base that every transport shares. A transport (the HTTP channels, the tests'
// in-process channel) implements IntDispatch only; everything around it happens here, once:
//
//   Dispatch(message):
//     1. the message's bytes, sealed in the envelope under EncryptionSendKey when EncryptionMethod
//        is tetRijndael (bare with tetNone);
//     2. IntDispatch: the bytes to TargetURL, and the status, content type and body of the answer;
//     3. the body opened under EncryptionRecvKey (a tag that does not verify: EROEncryptionError);
//     4. the kind decides, not the status: an exception message raises the server's error
//        (EROServerException) whatever the status; a response under a status other than 200, and a
//        body that is no message, raise EROTransportError naming the status (and for a body that is
//        no message, its content type and the start of its text); every text of the server's passes
//        the response's gate (PeerText.h);
//     5. a response under 200 is loaded into the message for reading.

#include "platform/remobjects/IROMessage.h"
#include "platform/remobjects/IROTransportChannel.h"

#include "platform/rtl/PeerText.h"
#include "platform/rtl/Types.h"

#include <cstddef>
#include <string>

enum class TROEncryptionMethod { tetNone, tetRijndael };

// The channel's encryption settings. The keys are texts (the day keys' 40 hexadecimal characters).
struct TROEncryption {
  TROEncryptionMethod EncryptionMethod = TROEncryptionMethod::tetNone;
  std::string EncryptionSendKey;
  std::string EncryptionRecvKey;
};

// What a transport received: the HTTP status (200 for a transport without statuses), the content
// type as the server sent it (may be empty) and the body's bytes as they arrived; and the gate for the
// peer's texts, which hides the proxy credentials that the request sent.
struct TROTransportResponse {
  int StatusCode = 0;
  std::string ContentType;
  TBytes Body;
  TPeerTextGate Gate{};
};

class TROTransportChannel : public IROTransportChannel {
public:
  // No message (64 MiB of body at most, compressed or sealed) needs a larger answer body. A transport
  // stops reading at this size and raises EROTransportError; Dispatch refuses a larger body too.
  static constexpr std::size_t cMaxAnswerSize = 65u * 1024 * 1024;

  TROTransportChannel() = default;
  TROTransportChannel(const TROTransportChannel&) = delete;
  TROTransportChannel& operator=(const TROTransportChannel&) = delete;

  const std::string& TargetURL() const { return FTargetURL; }
  void SetTargetURL(const std::string& AValue) { FTargetURL = AValue; }
  TROEncryption& Encryption() { return FEncryption; }
  const TROEncryption& Encryption() const { return FEncryption; }

  void Dispatch(IROMessage& AMessage) final;
  TROChannelAttributes& Attributes() final { return FAttributes; }

protected:
  // The one thing a transport does: send ARequest (already sealed; the message's bytes as they
  // travel) to TargetURL by HTTP POST with the content type AContentType, and return the status,
  // content type and body of the answer, whatever the status. It raises an EROException descendant
  // (EROTransportError with a status of 0) only when no HTTP answer arrived: connection, proxy,
  // TLS, timeout; its text names the hop that failed. It does not look into the body.
  virtual TROTransportResponse IntDispatch(const TBytes& ARequest, const std::string& AContentType) = 0;

  // The server as error texts name it: the host (and port) of TargetURL.
  std::string ServerName() const;

private:
  TBytes Seal(TBytes AMessage) const;
  // The message that the body carries, opened when encryption is on (the body may be moved from).
  // AMessage tells a bare message, which a server without encryption sends, from other bodies.
  TBytes Open(TROTransportResponse& AResponse, const IROMessage& AMessage) const;
  void Load(IROMessage& AMessage, TROTransportResponse AResponse);
  [[noreturn]] void NoMessage(const TROTransportResponse& AResponse, const TBytes& ABody) const;

  std::string FTargetURL;
  TROEncryption FEncryption;
  TROChannelAttributes FAttributes;
};
