#pragma once
// The AES component of the cryptography pack on OpenSSL: ECB or CBC, 128 to 256-bit keys given as
// text, no padding or PKCS #7, stream in and stream out. CBC writes its random initialisation vector
// in front of the ciphertext and reads it back from there.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Types.h"

#include <string>

enum class TAESType { atECB, atCBC };
enum class TKeyLength { kl128, kl192, kl256 };
enum class TPaddingMode { nopadding, PKCS7 };
enum class TIVMode { rand };

class TAESEncryption {
public:
  TAESEncryption() = default;
  ~TAESEncryption();
  TAESEncryption(const TAESEncryption&) = delete;
  TAESEncryption& operator=(const TAESEncryption&) = delete;

  TAESType AType() const { return FAType; }
  void SetAType(TAESType AValue) { FAType = AValue; }

  TKeyLength KeyLength() const { return FKeyLength; }
  // Applies to keys set afterwards; a key set before must match it when a stream is processed.
  void SetKeyLength(TKeyLength AValue) { FKeyLength = AValue; }

  // The key as text, one character per key byte: a character below U+0100 gives its own code, any
  // other its Windows-1252 byte ('?' outside that code page). Raises ECryptoPack unless the text has
  // as many characters (UTF-16 code units) as the key length has bytes.
  void SetKey(const std::string& AValue);

  TPaddingMode PaddingMode() const { return FPaddingMode; }
  void SetPaddingMode(TPaddingMode AValue) { FPaddingMode = AValue; }

  TIVMode IVMode() const { return FIVMode; }
  void SetIVMode(TIVMode AValue) { FIVMode = AValue; }

  // Encrypts AInput from its position to its end and writes the result to AOutput. Without padding
  // an input whose length is not a multiple of 16 raises ECryptoPack.
  void EncryptStream(TStream& AInput, TStream& AOutput);

  // Decrypts AInput from its position to its end into AOutput and returns true. Returns false and
  // writes nothing when the input is not a well-formed ciphertext under PKCS #7 (a length that is not
  // a multiple of 16, a missing vector, bad padding). Without padding an input whose length is not a
  // multiple of 16 raises ECryptoPack.
  bool DecryptStream(TStream& AInput, TStream& AOutput);

private:
  void CheckReady(std::size_t ALength) const;

  TAESType FAType = TAESType::atECB;
  TKeyLength FKeyLength = TKeyLength::kl128;
  TPaddingMode FPaddingMode = TPaddingMode::PKCS7;
  TIVMode FIVMode = TIVMode::rand;
  TBytes FKey;
};
