#pragma once
// The XData convention's JSON values: date-times and byte arrays.

#include "platform/rtl/Types.h"

#include <optional>
#include <string>

// Local date-time as "YYYY-MM-DDTHH:MM:SS.zzz", truncated to milliseconds.
std::string XDataDateTimeToText(TDateTime AValue);
// Accepts 0 to 7 fraction digits, rejects a zone designator; nullopt for anything else.
std::optional<TDateTime> XDataTextToDateTime(const std::string& AText);

std::string XDataBytesToBase64(const TBytes& ABytes);
// nullopt for text that is not padded standard base64.
std::optional<TBytes> XDataBase64ToBytes(const std::string& AText);
