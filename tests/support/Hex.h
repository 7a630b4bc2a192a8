#pragma once
// Known answers written as hexadecimal text, as tools such as openssl and sha1sum print them.

#include "platform/rtl/Types.h"

#include <string_view>

// Two hexadecimal digits per byte, either case; raises std::invalid_argument for anything else.
TBytes HexToBytes(std::string_view AHex);
