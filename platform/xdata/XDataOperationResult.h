#pragma once
// The answer to one service operation: what the reader kept of the JSON object with "value" for the
// result and one member per out or var parameter.

#include "platform/rtl/Types.h"
#include "platform/xdata/XDataAnswer.h"

#include <string>
#include <vector>

class TXDataOperationResult {
public:
  // AAnswer holds the members read: "value" and ARead. AWhere names the answer in errors ("XData
  // response from <URI> (status 200)").
  TXDataOperationResult(TXDataValue AAnswer, std::vector<std::string> ARead, std::string AWhere);

  // Raise EXDataResponseException, naming the kind found, when "value" is not of the kind asked for;
  // a null byte array is empty.
  bool ResultAsBoolean() const;
  TBytes ResultAsBytes() const;
  // A missing or null out string is empty.
  std::string OutString(const std::string& AName) const;
  // A missing or null out date-time is 0.
  TDateTime OutDateTime(const std::string& AName) const;

private:
  // nullptr for a member that is missing. Raises EXDataClientException for a name that the call did
  // not read.
  const TXDataValue* Member(const std::string& AName) const;
  static bool Absent(const TXDataValue* AValue);
  [[noreturn]] void WrongKind(const std::string& AName, const TXDataValue* AValue, const char* AKind) const;

  TXDataValue FAnswer;
  std::vector<std::string> FRead;
  std::string FWhere;
};
