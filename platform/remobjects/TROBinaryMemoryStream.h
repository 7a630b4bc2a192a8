#pragma once
// The byte stream of the remoting layer: the contracts' Binary values.

#include "platform/remobjects/TROComplexType.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Types.h"

class TROBinaryMemoryStream : public TBytesStream {
public:
  // Its class reference, for the arrays of byte streams; it is no complex type.
  static const TROClass Class;

  TROBinaryMemoryStream() = default;
  explicit TROBinaryMemoryStream(TBytes ABytes);

  // Replaces the content by a copy of the whole content of ASource; the position goes to 0.
  void Assign(const TROBinaryMemoryStream& ASource);
  // The content: bytes 0 to Size - 1.
  TBytes ToBytes() const;
};
