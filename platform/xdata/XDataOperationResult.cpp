/*
 * Holds one operation's answer together with the list of member names that were read with it.
 * Every accessor first goes through Member, which allows "value" and the names in that list only.
 * It then checks the member's kind and converts it with the XDataJson helpers. Errors are prefixed
 * with the answer's description.
 */
#include "platform/xdata/XDataOperationResult.h"

#include "platform/xdata/XDataClientException.h"
#include "platform/xdata/XDataJson.h"

#include <algorithm>

TXDataOperationResult::TXDataOperationResult(TXDataValue AAnswer, std::vector<std::string> ARead, std::string AWhere)
    : FAnswer(std::move(AAnswer)), FRead(std::move(ARead)), FWhere(std::move(AWhere))
{
}

const TXDataValue* TXDataOperationResult::Member(const std::string& AName) const
{
  // Asking for an unread name is the caller's fault, so it raises a client exception rather than a
  // response exception.
  if (AName != "value" && std::find(FRead.begin(), FRead.end(), AName) == FRead.end())
    throw EXDataClientException(FWhere + ": \"" + AName + "\" was not read with the answer");
  return FAnswer.Member(AName);
}

bool TXDataOperationResult::Absent(const TXDataValue* AValue)
{
  // A JSON null counts the same as a missing member.
  return !AValue || AValue->Kind == TXDataKind::Null;
}

void TXDataOperationResult::WrongKind(const std::string& AName, const TXDataValue* AValue, const char* AKind) const
{
  // Gives, for example, "<where>: "value" is missing, not a Boolean".
  const std::string lFound = AValue ? XDataKindName(AValue->Kind) : "missing";
  throw EXDataResponseException(FWhere + ": \"" + AName + "\" is " + lFound + ", not " + AKind);
}

bool TXDataOperationResult::ResultAsBoolean() const
{
  const TXDataValue* lValue = Member("value");
  // Absent is not used here, so a null or missing Boolean result is an error, not a default.
  if (!lValue || lValue->Kind != TXDataKind::Boolean)
    WrongKind("value", lValue, "a Boolean");
  // WrongKind does not return, so lValue is a Boolean here.
  return lValue->Boolean;
}

TBytes TXDataOperationResult::ResultAsBytes() const
{
  const TXDataValue* lValue = Member("value");
  if (Absent(lValue))
    return {};
  if (lValue->Kind != TXDataKind::String)
    WrongKind("value", lValue, "a base64 byte array");
  std::optional<TBytes> lBytes = XDataBase64ToBytes(lValue->Text);
  if (!lBytes)
    throw EXDataResponseException(FWhere + ": \"value\" is not a base64 byte array");
  return std::move(*lBytes);
}

std::string TXDataOperationResult::OutString(const std::string& AName) const
{
  const TXDataValue* lValue = Member(AName);
  if (Absent(lValue))
    return {};
  if (lValue->Kind != TXDataKind::String)
    WrongKind(AName, lValue, "a string");
  return lValue->Text;
}

TDateTime TXDataOperationResult::OutDateTime(const std::string& AName) const
{
  const TXDataValue* lValue = Member(AName);
  // A missing or null member gives the zero date-time.
  if (Absent(lValue))
    return 0;
  if (lValue->Kind != TXDataKind::String)
    WrongKind(AName, lValue, "a date-time");
  const std::optional<TDateTime> lDateTime = XDataTextToDateTime(lValue->Text);
  if (!lDateTime)
    throw EXDataResponseException(FWhere + ": \"" + AName + "\" is not a date-time");
  return *lDateTime;
}
