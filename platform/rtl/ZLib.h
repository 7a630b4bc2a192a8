#pragma once
// zlib's inflating stream in an owner. zlib keeps a pointer back to its z_stream, so the stream lives on
// the heap and its owner moves by pointer.

#include "platform/rtl/Owned.h"

#include <zlib.h>

void EndInflate(z_stream* AStream);
using TInflateStream = TOwned<z_stream, EndInflate>;

// A stream ready to inflate with zlib's AWindowBits: 15 for a zlib stream, 16 + 15 for gzip, -15 for raw
// deflate. nullptr when zlib cannot start one.
TInflateStream NewInflateStream(int AWindowBits);
