#include "platform/xdata/XDataOperationResult.h"

#include "platform/xdata/XDataClientException.h"
#include "platform/xdata/XDataJson.h"

TXDataOperationResult::TXDataOperationResult(nlohmann::json AObject, std::string AWhere)
    : FObject(std::move(AObject)), FWhere(std::move(AWhere))
{
}

const nlohmann::json* TXDataOperationResult::Member(const std::string& AName) const
{
  const nlohmann::json* lMember = FindXDataMember(FObject, AName);
  return lMember && !lMember->is_null() ? lMember : nullptr;
}

void TXDataOperationResult::WrongKind(const std::string& AName, const char* AKind) const
{
  throw EXDataResponseException(FWhere + ": \"" + AName + "\" is not " + AKind);
}

bool TXDataOperationResult::ResultAsBoolean() const
{
  const nlohmann::json* lValue = Member("value");
  if (!lValue || !lValue->is_boolean())
    WrongKind("value", "a Boolean");
  return lValue->get<bool>();
}

TBytes TXDataOperationResult::ResultAsBytes() const
{
  const nlohmann::json* lValue = Member("value");
  if (!lValue)
    return {};
  std::optional<TBytes> lBytes;
  if (lValue->is_string())
    lBytes = XDataBase64ToBytes(lValue->get<std::string>());
  if (!lBytes)
    WrongKind("value", "a base64 byte array");
  return *lBytes;
}

std::string TXDataOperationResult::OutString(const std::string& AName) const
{
  const nlohmann::json* lValue = Member(AName);
  if (!lValue)
    return {};
  if (!lValue->is_string())
    WrongKind(AName, "a string");
  return lValue->get<std::string>();
}

TDateTime TXDataOperationResult::OutDateTime(const std::string& AName) const
{
  const nlohmann::json* lValue = Member(AName);
  if (!lValue)
    return 0;
  std::optional<TDateTime> lDateTime;
  if (lValue->is_string())
    lDateTime = XDataTextToDateTime(lValue->get<std::string>());
  if (!lDateTime)
    WrongKind(AName, "a date-time");
  return *lDateTime;
}
