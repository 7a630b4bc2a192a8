#pragma once
// Today's date in UTC, and that date some days back. The RemObjects keys change at midnight UTC.

#include "platform/rtl/Types.h"

#include <chrono>
#include <cstdint>

// GetUtcDate rounds out the unit's interface: the keys call GetUtcDateDaysBack, and only tests call
// GetUtcDate.
TDateTime GetUtcDate();
TDateTime GetUtcDateDaysBack(std::int32_t ADays);

// The same as pure functions of a given instant, so that tests can choose the moment.
TDateTime GetUtcDateAt(std::chrono::system_clock::time_point AInstant);
TDateTime GetUtcDateDaysBackAt(std::chrono::system_clock::time_point AInstant, std::int32_t ADays);
