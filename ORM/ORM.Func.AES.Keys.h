#pragma once
// The XData values derived from the key date (today's local midnight expressed in UTC): the marker of
// the header "Tarvo-Encryption" and the key texts of the AES body cipher. East of UTC the key date
// falls on the previous calendar day, so the values carry yesterday's date there.

#include "platform/rtl/Types.h"

#include <chrono>
#include <string>

// Raises EInvalidLocalTime when today's local midnight does not exist in the local time zone.
TDateTime GetKeyDate();
// These three pass on the error of GetKeyDate.
std::string GetEncryptionHeaderToken();
std::string GetXDataSendKey();
std::string GetXDataRecvKey();

// The same as pure functions. GetKeyDateAt works in the process time zone; a local midnight that
// occurs twice counts with the standard-time offset. The others take a key date, of which only the
// calendar date counts (a server passes its UTC date, the day before and the day after).
TDateTime GetKeyDateAt(std::chrono::system_clock::time_point AInstant);
std::string GetEncryptionHeaderTokenOf(TDateTime AKeyDate);
std::string GetXDataKeyOf(TDateTime AKeyDate);
