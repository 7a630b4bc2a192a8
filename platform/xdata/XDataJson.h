#pragma once
// The XData convention's JSON values: bodies, member lookup, date-times and byte arrays.

#include "platform/rtl/Types.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Parses a response body: one JSON value, then nothing but a run of bytes 1 to 16 (what ECB padding
// leaves after a decrypted body) and white space. Raises EXDataResponseException("<AWhere> is not
// valid JSON ...") otherwise; an empty body is not valid JSON either.
nlohmann::json ParseXDataBody(const TBytes& ABody, const std::string& AWhere);

// The member of AObject named AName, compared exactly and, when no member matches exactly, without
// regard to case; nullptr when there is none (or AObject is no object).
const nlohmann::json* FindXDataMember(const nlohmann::json& AObject, const std::string& AName);

// Local date-time as "YYYY-MM-DDTHH:MM:SS.zzz", truncated to milliseconds.
std::string XDataDateTimeToText(TDateTime AValue);
// Accepts 0 to 7 fraction digits, rejects a zone designator; nullopt for anything else.
std::optional<TDateTime> XDataTextToDateTime(const std::string& AText);

std::string XDataBytesToBase64(const TBytes& ABytes);
// nullopt for text that is not padded standard base64.
std::optional<TBytes> XDataBase64ToBytes(const std::string& AText);
