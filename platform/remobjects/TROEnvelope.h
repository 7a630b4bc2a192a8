#pragma once
// The channel envelope of tetRijndael (docs/envelope.md): "TRE1", a 12-byte random nonce, the
// AES-256-GCM ciphertext of the whole message, the 16-byte tag, no additional data. The key is the
// SHA-256 of the key text's bytes.

#include "platform/rtl/Types.h"

#include <optional>
#include <string>

class TROEnvelope {
public:
  TROEnvelope() = delete;

  static TBytes Seal(const TBytes& AMessage, const std::string& AKeyText);
  // True when ABytes begin with the envelope's magic.
  static bool IsEnvelope(const TBytes& ABytes);
  // The message, or nothing when the envelope is too short or its tag does not verify under the key.
  static std::optional<TBytes> Open(const TBytes& AEnvelope, const std::string& AKeyText);
};
