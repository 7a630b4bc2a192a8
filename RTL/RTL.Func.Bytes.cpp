/*
 * Turns byte streams and raw buffers into TBytes.
 */
#include "RTL/RTL.Func.Bytes.h"

#include <cstring>

TBytes StreamToBytes(const TBytesStream& AStream)
{
  const auto lSize = static_cast<std::size_t>(AStream.Size());
  const TBytes& lBytes = AStream.Bytes();
  // The whole buffer is returned only when it matches the stream's size. Otherwise just its first
  // Size bytes are copied.
  if (lSize == lBytes.size())
    return lBytes;
  return TBytes(lBytes.begin(), lBytes.begin() + static_cast<std::ptrdiff_t>(lSize));
}

TBytes StreamToBytes(TBytesStream&& AStream)
{
  return AStream.ReleaseBytes();
}

TBytes BufferToBytes(const void* ABuffer, std::int32_t ACount)
{
  // A zero or negative count gives an empty result without reading ABuffer.
  if (ACount <= 0)
    return {};
  TBytes lResult(static_cast<std::size_t>(ACount));
  std::memcpy(lResult.data(), ABuffer, lResult.size());
  return lResult;
}
