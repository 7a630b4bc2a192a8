/*
 * Deflates text with zlib at its highest level, with the window bits choosing gzip, zlib or raw
 * framing. Each stream is made on the heap by NewDeflateStream and ended by EndDeflate when its
 * owner goes. Deflate feeds input and drains output in 64 KiB chunks.
 */
#include "tests/support/Compressed.h"

#include "platform/rtl/Owned.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

// zlib keeps a pointer back to its z_stream: the stream lives on the heap.
void EndDeflate(z_stream* AStream)
{
  deflateEnd(AStream);
  delete AStream;
}
using TDeflateStream = TOwned<z_stream, EndDeflate>;

TDeflateStream NewDeflateStream(int AWindowBits)
{
  TDeflateStream lStream(new z_stream{});
  // 9 is memLevel, the most memory zlib allows for the compression state.
  if (deflateInit2(lStream.get(), Z_BEST_COMPRESSION, Z_DEFLATED, AWindowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("zlib could not start a deflating stream");
  return lStream;
}

// Gives AInput to AStream and appends what comes out to AOut; with Z_FINISH, up to the stream's end.
void Deflate(z_stream& AStream, std::string_view AInput, int AFlush, std::string& AOut)
{
  AStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AInput.data()));
  AStream.avail_in = static_cast<uInt>(AInput.size());
  char lBuffer[64 * 1024];
  for (;;) {
    AStream.next_out = reinterpret_cast<Bytef*>(lBuffer);
    AStream.avail_out = sizeof lBuffer;
    const int lResult = deflate(&AStream, AFlush);
    if (lResult == Z_STREAM_ERROR)
      throw std::runtime_error("zlib could not deflate");
    AOut.append(lBuffer, sizeof lBuffer - AStream.avail_out);
    // Z_FINISH is done only at Z_STREAM_END; otherwise, a buffer left partly empty shows that all
    // input is taken and nothing more is pending.
    if (AFlush == Z_FINISH ? lResult == Z_STREAM_END : AStream.avail_out != 0)
      return;
  }
}

} // namespace

std::string Compressed(const std::string& AText, int AWindowBits)
{
  const TDeflateStream lStream = NewDeflateStream(AWindowBits);
  std::string lResult;
  Deflate(*lStream, AText, Z_FINISH, lResult);
  return lResult;
}

std::string Gzipped(const std::string& AText)
{
  return Compressed(AText, 16 + 15);
}

std::string GzipOfZeros(std::size_t ASize)
{
  const TDeflateStream lStream = NewDeflateStream(16 + 15);
  const std::string lZeros(1024 * 1024, '\0');
  std::string lResult;
  std::size_t lLeft = ASize;
  for (; lLeft > lZeros.size(); lLeft -= lZeros.size())
    Deflate(*lStream, lZeros, Z_NO_FLUSH, lResult);
  // This call carries the remainder. For example, 3 MiB gives two Z_NO_FLUSH blocks, then a final
  // full 1 MiB; an ASize of 0 finishes with no input.
  Deflate(*lStream, std::string_view(lZeros).substr(0, lLeft), Z_FINISH, lResult);
  return lResult;
}
