/*
 * Holds the contracts' Binary values as a byte stream: Assign copies another stream's whole
 * content and rewinds, and ToBytes copies out bytes 0 to Size - 1.
 */
#include "platform/remobjects/TROBinaryMemoryStream.h"

const TROClass TROBinaryMemoryStream::Class{"TROBinaryMemoryStream", nullptr, nullptr};

TROBinaryMemoryStream::TROBinaryMemoryStream(TBytes ABytes) : TBytesStream(std::move(ABytes)) {}

void TROBinaryMemoryStream::Assign(const TROBinaryMemoryStream& ASource)
{
  // Assigning a stream to itself returns at once, because Clear would empty the source before it
  // was copied.
  if (&ASource == this)
    return;
  Clear();
  WriteBuffer(ASource.Memory(), ASource.Size());
  SetPosition(0);
}

TBytes TROBinaryMemoryStream::ToBytes() const
{
  const auto lBegin = Bytes().begin();
  return TBytes(lBegin, lBegin + static_cast<std::ptrdiff_t>(Size()));
}
