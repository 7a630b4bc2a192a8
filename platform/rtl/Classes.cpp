/*
 * Implements the checked transfers of the stream base and a memory stream that keeps its content
 * in a byte array, with separate counters for size and position. Writes grow the array in rounded
 * steps, so the array can be longer than the content; reads and Size go by FSize, and ReleaseBytes
 * cuts the tail before handing the array over.
 */
#include "platform/rtl/Classes.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The array grows in steps of this many bytes, so that a stream written in small pieces is not
// reallocated for each.
constexpr std::int64_t cMemoryDelta = 0x2000;

} // namespace

void TStream::ReadBuffer(void* ABuffer, std::int64_t ACount)
{
  // A zero or negative count moves nothing and raises nothing; any short read, such as one that
  // reaches the end of the content, raises.
  if (ACount > 0 && Read(ABuffer, ACount) != ACount)
    throw EStreamError("Stream read error: fewer than " + std::to_string(ACount) + " bytes available");
}

void TStream::WriteBuffer(const void* ABuffer, std::int64_t ACount)
{
  if (ACount > 0 && Write(ABuffer, ACount) != ACount)
    throw EStreamError("Stream write error: could not write " + std::to_string(ACount) + " bytes");
}

// FSize is read from FBytes after the move only because FBytes is declared before FSize, and
// members are initialised in declaration order; swapping the two fields would read the moved-from
// array.
TBytesStream::TBytesStream(TBytes ABytes) : FBytes(std::move(ABytes)), FSize(static_cast<std::int64_t>(FBytes.size()))
{
}

std::int64_t TBytesStream::Read(void* ABuffer, std::int64_t ACount)
{
  // A seek can leave the position past FSize, so the remainder is clamped at zero, and a negative
  // count reads nothing. Example: size 10, position 7 and count 5 read 3 bytes.
  const std::int64_t lCount = std::clamp<std::int64_t>(FSize - FPosition, 0, std::max<std::int64_t>(ACount, 0));
  if (lCount > 0)
    std::memcpy(ABuffer, FBytes.data() + FPosition, static_cast<std::size_t>(lCount));
  FPosition += lCount;
  return lCount;
}

std::int64_t TBytesStream::Write(const void* ABuffer, std::int64_t ACount)
{
  if (ACount <= 0)
    return 0;
  const std::int64_t lEnd = FPosition + ACount;
  if (lEnd > static_cast<std::int64_t>(FBytes.size()))
    Grow(lEnd);
  std::memcpy(FBytes.data() + FPosition, ABuffer, static_cast<std::size_t>(ACount));
  FPosition = lEnd;
  // After a seek beyond the end, the write lands at the position itself, and FSize jumps to the
  // end of the write.
  FSize = std::max(FSize, lEnd);
  return ACount;
}

std::int64_t TBytesStream::Seek(std::int64_t AOffset, TSeekOrigin AOrigin)
{
  switch (AOrigin) {
  case TSeekOrigin::soBeginning: FPosition = AOffset; break;
  case TSeekOrigin::soCurrent: FPosition += AOffset; break;
  case TSeekOrigin::soEnd: FPosition = FSize + AOffset; break;
  }
  // Only a negative result is clamped; a position beyond FSize is kept. Example: Seek(-10, soEnd)
  // on 4 bytes gives 0.
  FPosition = std::max<std::int64_t>(FPosition, 0);
  return FPosition;
}

void TBytesStream::SetSize(std::int64_t ANewSize)
{
  ANewSize = std::max<std::int64_t>(ANewSize, 0);
  if (ANewSize > static_cast<std::int64_t>(FBytes.size()))
    Grow(ANewSize);
  FSize = ANewSize;
  FPosition = std::min(FPosition, FSize);
}

void TBytesStream::Clear()
{
  FBytes.clear();
  FSize = 0;
  FPosition = 0;
}

TBytes TBytesStream::ReleaseBytes()
{
  // Cutting the array to FSize drops the unused tail, so the caller gets exactly Size bytes; Clear
  // then turns the moved-from array and the counters into an empty stream.
  FBytes.resize(static_cast<std::size_t>(FSize));
  TBytes lBytes = std::move(FBytes);
  Clear();
  return lBytes;
}

void TBytesStream::Grow(std::int64_t ACapacity)
{
  // Rounds up to the next multiple of 0x2000: a capacity of 10 gives 8192, and 8193 gives 16384.
  const std::int64_t lRounded = (ACapacity + cMemoryDelta - 1) / cMemoryDelta * cMemoryDelta;
  FBytes.resize(static_cast<std::size_t>(lRounded));
}
