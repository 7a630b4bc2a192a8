#include "platform/remobjects/TROComplexType.h"

#include "platform/remobjects/EROException.h"

#include <utility>

const TROClass TROComplexType::Class{"TROComplexType", nullptr, nullptr};

TROClass::TROClass(std::string AClassName, const TROClass* AParent, TCreate ACreate)
    : FClassName(std::move(AClassName)), FParent(AParent), FCreate(ACreate)
{
}

bool TROClass::InheritsFrom(const TROClass& AClass) const
{
  for (const TROClass* lClass = this; lClass != nullptr; lClass = lClass->FParent) {
    if (lClass == &AClass)
      return true;
  }
  return false;
}

std::unique_ptr<TROComplexType> TROClass::Create() const
{
  if (FCreate == nullptr)
    throw EROException("Cannot create an instance of the abstract class " + FClassName);
  return FCreate();
}
