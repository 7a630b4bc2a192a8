#include "platform/rtl/SysUtils.h"

Exception::Exception(const std::string& AMessage) : std::runtime_error(AMessage) {}
