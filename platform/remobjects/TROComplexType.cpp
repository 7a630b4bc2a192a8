/*
 * Implements the class references and the base of the complex types. InheritsFrom walks the parent
 * chain, and Create calls the registered creation function. Clone pairs Create with the virtual
 * Assign, so a copy always has the source's class.
 */
#include "platform/remobjects/TROComplexType.h"

#include "platform/remobjects/EROException.h"

#include "platform/rtl/RTLConsts.h"

#include <utility>

const TROClass TROComplexType::Class{"TROComplexType", nullptr, nullptr};

TROClass::TROClass(std::string AClassName, const TROClass* AParent, TCreate ACreate)
    : FClassName(std::move(AClassName)), FParent(AParent), FCreate(ACreate)
{
}

bool TROClass::InheritsFrom(const TROClass& AClass) const
{
  // The walk starts at this class and follows parents until null. For C with parent B, whose
  // parent is A, asking C about A checks C, B, then A, and returns true.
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

void TROComplexType::Assign(const TROComplexType* ASource)
{
  // The null check in the base runs for every type whose Assign calls up to it.
  if (ASource == nullptr)
    throw EConvertError(AssignErrorText("nil", ClassName()));
}

std::optional<TROVariant> TROComplexType::GetPublishedProperty(const std::string&) const
{
  return std::nullopt;
}

std::unique_ptr<TROComplexType> TROComplexType::Clone() const
{
  std::unique_ptr<TROComplexType> lClone = ClassType().Create();
  lClone->Assign(this);
  return lClone;
}

void RaiseROCastError(const TROComplexType& AObject, const char* AExpected)
{
  throw EROException("The class reference " + AObject.ClassName() + " made an object that is no " + AExpected);
}
