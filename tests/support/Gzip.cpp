/*
 * Produces gzip-framed deflate data for test bodies. One stream object wraps zlib's state, and Put
 * feeds it input and collects output in 64 KiB steps. The two helpers either compress a text at
 * once or stream any number of zero bytes through a fixed 1 MiB buffer.
 */
#include "tests/support/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace {

// A deflate stream with the gzip wrapper (15 window bits, + 16), freed on every path.
class TGzipStream {
public:
  TGzipStream()
  {
    if (deflateInit2(&FStream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::runtime_error("deflateInit2 failed");
  }
  ~TGzipStream() { deflateEnd(&FStream); }
  TGzipStream(const TGzipStream&) = delete;
  TGzipStream& operator=(const TGzipStream&) = delete;

  // Compresses AInput; AFinish ends the member.
  void Put(std::string_view AInput, bool AFinish, std::string& AOut)
  {
    FStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AInput.data()));
    FStream.avail_in = static_cast<uInt>(AInput.size());
    char lBuffer[64 * 1024];
    int lResult;
    // Loops while deflate filled the whole buffer, since more output may be pending. When
    // finishing, it also loops until deflate stops answering Z_OK, that is, until the trailer is
    // written.
    do {
      FStream.next_out = reinterpret_cast<Bytef*>(lBuffer);
      FStream.avail_out = sizeof lBuffer;
      lResult = deflate(&FStream, AFinish ? Z_FINISH : Z_NO_FLUSH);
      AOut.append(lBuffer, sizeof lBuffer - FStream.avail_out);
    } while (FStream.avail_out == 0 || (AFinish && lResult == Z_OK));
  }

private:
  z_stream FStream{};
};

} // namespace

std::string Gzipped(std::string_view AText)
{
  std::string lOut;
  TGzipStream().Put(AText, true, lOut);
  return lOut;
}

std::string GzippedZeros(std::size_t ASize)
{
  const std::string lZeros(1024 * 1024, '\0');
  TGzipStream lStream;
  std::string lOut;
  std::size_t lLeft = ASize;
  // Example: 2.5 MiB gives slices of 1 MiB, 1 MiB and 0.5 MiB, and only the last finishes the
  // member. ASize 0 makes one empty finishing Put, which still yields a member.
  do {
    const std::size_t lTake = std::min(lLeft, lZeros.size());
    lLeft -= lTake;
    lStream.Put(std::string_view(lZeros).substr(0, lTake), lLeft == 0, lOut);
  } while (lLeft > 0);
  return lOut;
}
