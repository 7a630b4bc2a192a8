#pragma once
// Byte arrays out of streams and memory blocks.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Types.h"

#include <cstdint>

// The stream's content: bytes 0 to Size - 1 of its array, never the unused tail.
TBytes StreamToBytes(const TBytesStream& AStream);
// The same from a stream about to be freed: its array itself, with no byte copied.
TBytes StreamToBytes(TBytesStream&& AStream);

// A new array holding ACount bytes read from ABuffer; a count of 0 (or less) reads nothing.
TBytes BufferToBytes(const void* ABuffer, std::int32_t ACount);
