#pragma once
// AES-256 over byte arrays under a key made from a key text. Mode 1 is CBC with the random
// initialisation vector in front; every other mode is ECB, which the XData bodies use. No call of this
// program uses mode 1: it rounds out the unit's interface, and only tests call it.

#include "platform/rtl/Types.h"

#include <cstdint>
#include <string>

// The text filled with blanks or cut to 32 characters (UTF-16 code units), then its two halves
// exchanged.
std::string NormalizeKey(const std::string& AKey);

// Both take the data by value: a caller that moves its array in (as the XData hooks do) spares a copy
// of the whole body.

// ECB pads with PKCS #7 only when the length is not a multiple of 16, so such data keeps its length.
TBytes AESEncrypt(TBytes AData, const std::string& AKey, std::uint8_t AMode);
// ECB never removes padding: a well-formed ciphertext comes back at its own length. A ciphertext
// whose length is not a multiple of 16 gives an empty result, as does one that CBC cannot open.
TBytes AESDecrypt(TBytes AData, const std::string& AKey, std::uint8_t AMode);
