#pragma once
// Streams of the run-time library, as far as the system uses them.

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

#include <cstddef>
#include <cstdint>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
  virtual ~TStream() = default;
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  // Reads up to ACount bytes; returns how many were read.
  virtual std::int64_t Read(void* ABuffer, std::int64_t ACount) = 0;
  // Writes ACount bytes; returns how many were written.
  virtual std::int64_t Write(const void* ABuffer, std::int64_t ACount) = 0;
  virtual std::int64_t Seek(std::int64_t AOffset, TSeekOrigin AOrigin) = 0;
  virtual std::int64_t Size() const = 0;
  virtual void SetSize(std::int64_t ANewSize) = 0;

  std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(std::int64_t APosition) { Seek(APosition, TSeekOrigin::soBeginning); }

  // Raise EStreamError when fewer bytes than asked for move.
  void ReadBuffer(void* ABuffer, std::int64_t ACount);
  void WriteBuffer(const void* ABuffer, std::int64_t ACount);
};

// A memory stream over a byte array. The array grows in steps, so it can be longer than Size;
// the bytes beyond Size are not content.
class TBytesStream : public TStream {
public:
  TBytesStream() = default;
  // Takes the array as its content; a caller that moves its array in copies nothing.
  explicit TBytesStream(TBytes ABytes);

  std::int64_t Read(void* ABuffer, std::int64_t ACount) override;
  std::int64_t Write(const void* ABuffer, std::int64_t ACount) override;
  std::int64_t Seek(std::int64_t AOffset, TSeekOrigin AOrigin) override;
  std::int64_t Size() const override { return FSize; }
  void SetSize(std::int64_t ANewSize) override;

  // The whole array, including the unused tail beyond Size.
  const TBytes& Bytes() const { return FBytes; }
  const std::uint8_t* Memory() const { return FBytes.data(); }
  std::uint8_t* Memory() { return FBytes.data(); }
  void Clear();
  // Hands the content over without copying it (the array cut to Size); the stream is empty afterwards.
  TBytes ReleaseBytes();

private:
  void Grow(std::int64_t ACapacity);

  TBytes FBytes;
  std::int64_t FSize = 0;
  std::int64_t FPosition = 0;
};

using TMemoryStream = TBytesStream;

// A stream could not read or write as many bytes as asked for.
class EStreamError : public Exception {
public:
  using Exception::Exception;
};
