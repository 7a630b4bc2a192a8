/*
 * Frees zlib's inflate state, then the heap z_stream; NewInflateStream builds one initialised with
 * AWindowBits.
 */
#include "platform/rtl/ZLib.h"

void EndInflate(z_stream* AStream)
{
  inflateEnd(AStream);
  delete AStream;
}

TInflateStream NewInflateStream(int AWindowBits)
{
  TInflateStream lStream(new z_stream{});
  if (inflateInit2(lStream.get(), AWindowBits) != Z_OK)
    return nullptr;
  return lStream;
}
