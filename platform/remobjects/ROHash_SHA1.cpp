/*
 * Digests the bytes with OpenSSL's one-shot EVP_Digest and spells the digest as upper-case
 * hexadecimal, turning a failure into an Exception that carries OpenSSL's queued error text.
 */
#include "platform/remobjects/ROHash_SHA1.h"

#include "platform/rtl/SysUtils.h"

#include <openssl/err.h>
#include <openssl/evp.h>

std::string TROHash_SHA1::CalcString(const TBytes& AAnsiText)
{
  unsigned char lDigest[EVP_MAX_MD_SIZE];
  unsigned int lLength = 0;
  if (EVP_Digest(AAnsiText.data(), AAnsiText.size(), lDigest, &lLength, EVP_sha1(), nullptr) != 1) {
    char lReason[256];
    ERR_error_string_n(ERR_get_error(), lReason, sizeof lReason);
    throw Exception(std::string("SHA-1 digest failed: ") + lReason);
  }
  static constexpr char cDigits[] = "0123456789ABCDEF";
  std::string lResult;
  lResult.reserve(2 * lLength);
  for (unsigned int lIndex = 0; lIndex < lLength; ++lIndex) {
    // High nibble first, so the byte 0x3A gives '3' then 'A'.
    lResult += cDigits[lDigest[lIndex] >> 4];
    lResult += cDigits[lDigest[lIndex] & 0x0F];
  }
  return lResult;
}
