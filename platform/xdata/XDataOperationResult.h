#pragma once
// The answer to one service operation: the JSON object with "value" for the result and one member per
// out or var parameter.

#include "platform/rtl/Types.h"

#include <nlohmann/json.hpp>

#include <string>

class TXDataOperationResult {
public:
  // AWhere names the answer in errors ("XData response from <URI> (status 200)").
  TXDataOperationResult(nlohmann::json AObject, std::string AWhere);

  // Raise EXDataResponseException when "value" is not of the kind asked for; a null byte array is
  // empty.
  bool ResultAsBoolean() const;
  TBytes ResultAsBytes() const;
  // A missing or null out string is empty.
  std::string OutString(const std::string& AName) const;
  // A missing or null out date-time is 0.
  TDateTime OutDateTime(const std::string& AName) const;

private:
  const nlohmann::json* Member(const std::string& AName) const;
  [[noreturn]] void WrongKind(const std::string& AName, const char* AKind) const;

  nlohmann::json FObject;
  std::string FWhere;
};
