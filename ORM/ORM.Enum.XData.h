#pragma once
// Whether the body of an XData request goes out AES-encrypted.

#include <cstdint>

enum TXDataEnum : std::uint8_t {
  xdNone = 0,        // plain, with the header "Tarvo-Encryption" carrying the marker
  xdEnrypted = 1,    // replaced by its AES encryption, no marker header
  xdNotEncrypted = 2 // plain, with the marker header
};
