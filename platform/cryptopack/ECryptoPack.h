#pragma once
// The error class of the cryptography components.

#include "platform/rtl/SysUtils.h"

class ECryptoPack : public Exception {
public:
  using Exception::Exception;
};
