#pragma once
// The send and receive keys of the RemObjects channel encryption: the SHA-1 of a pass phrase dated
// with the current UTC date. The server derives the same keys, so they change at midnight UTC.

#include "platform/rtl/Types.h"

#include <chrono>
#include <cstdint>
#include <string>

// The keys of the UTC date ADays days back (0 for today), as 40 upper-case hexadecimal digits. Both
// are equal.
std::string GetRemObjectsSendKey(std::int32_t ADays);
std::string GetRemObjectsRecvKey(std::int32_t ADays);

// The same as pure functions of a given instant or date (a server takes the keys of its own UTC date,
// the day before and the day after). The time of day of ADate plays no part.
std::string GetRemObjectsKeyAt(std::chrono::system_clock::time_point AInstant, std::int32_t ADays);
std::string GetRemObjectsKeyOf(TDateTime ADate);

// A key template with the year, month and day of ADate inserted as decimal digits without leading
// zeros: the year at character 3, then the month at 11 and the day at 27 of the text as already
// changed. Characters count as UTF-16 code units.
std::string GetDatedKeyText(const std::string& ATemplate, TDateTime ADate);
