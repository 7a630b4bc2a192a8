#include "platform/remobjects/ROCompression.h"

#include "platform/remobjects/EROException.h"
#include "platform/rtl/ZLib.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t cFirstChunk = 64 * 1024;
// Deflate stores at best 258 bytes in about two bits: no stream inflates to more than 1032 times its
// size (and a few bytes of header and trailer).
constexpr std::size_t cMaxInflation = 1032;

[[noreturn]] void Damaged(const std::string& AProblem)
{
  throw EROInvalidMessage("Malformed RemObjects message: the compressed body " + AProblem);
}

} // namespace

TBytes ZCompress(const std::uint8_t* AData, std::size_t ASize)
{
  uLongf lSize = compressBound(static_cast<uLong>(ASize));
  TBytes lResult(lSize);
  if (compress2(lResult.data(), &lSize, AData, static_cast<uLong>(ASize), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw EROException("Could not compress the message body");
  lResult.resize(lSize);
  return lResult;
}

TBytes ZDecompress(const std::uint8_t* AData, std::size_t ASize, std::uint32_t AExpectedSize)
{
  const TInflateStream lInflater = NewInflateStream(MAX_WBITS);
  if (!lInflater)
    throw EROException("Could not start zlib decompression");
  z_stream& lStream = *lInflater;
  lStream.next_in = const_cast<Bytef*>(AData);
  lStream.avail_in = static_cast<uInt>(ASize);
  // One byte beyond the stated size, so that a stream that gives more is caught.
  const std::size_t lLimit = std::size_t{AExpectedSize} + 1;
  // The stated size at once, unless the bytes received could not inflate to it: a claim alone never
  // allocates more than its bytes can give. Growing in steps would copy a large body several times.
  TBytes lResult(std::min(lLimit, std::max(cFirstChunk, ASize * cMaxInflation)));
  int lStatus = Z_OK;
  while (lStatus != Z_STREAM_END) {
    if (lStream.total_out == lResult.size()) {
      if (lResult.size() == lLimit)
        Damaged("inflates to more than the stated " + std::to_string(AExpectedSize) + " bytes");
      lResult.resize(std::min(lLimit, lResult.size() * 2));
    }
    lStream.next_out = lResult.data() + lStream.total_out;
    lStream.avail_out = static_cast<uInt>(lResult.size() - lStream.total_out);
    lStatus = inflate(&lStream, Z_NO_FLUSH);
    if (lStatus == Z_BUF_ERROR && lStream.avail_in == 0)
      Damaged("is cut off after " + std::to_string(lStream.total_out) + " of the stated " +
              std::to_string(AExpectedSize) + " bytes");
    if (lStatus != Z_OK && lStatus != Z_STREAM_END && lStatus != Z_BUF_ERROR)
      Damaged(std::string("is damaged: ") + (lStream.msg != nullptr ? lStream.msg : "zlib error"));
  }
  if (lStream.total_out != AExpectedSize)
    Damaged("inflates to " + std::to_string(lStream.total_out) + " bytes, not the stated " +
            std::to_string(AExpectedSize));
  if (lStream.avail_in != 0)
    Damaged("is followed by " + std::to_string(lStream.avail_in) + " further bytes");
  lResult.resize(AExpectedSize);
  return lResult;
}
