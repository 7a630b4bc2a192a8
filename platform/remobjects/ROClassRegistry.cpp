#include "platform/remobjects/ROClassRegistry.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

// The registries are written at start-up and shut-down only and read on the one thread that sends
// messages, so they carry no lock.
namespace {

std::vector<const TROClass*>& Classes()
{
  static std::vector<const TROClass*> lClasses;
  return lClasses;
}

} // namespace

void RegisterROClass(const TROClass& AClass)
{
  auto& lClasses = Classes();
  if (std::find(lClasses.begin(), lClasses.end(), &AClass) == lClasses.end())
    lClasses.push_back(&AClass);
}

void UnregisterROClass(const TROClass& AClass)
{
  auto& lClasses = Classes();
  const auto lFound = std::find(lClasses.begin(), lClasses.end(), &AClass);
  if (lFound != lClasses.end())
    lClasses.erase(lFound);
}

const TROClass* FindROClass(const std::string& AClassName)
{
  for (const TROClass* lClass : Classes()) {
    if (SameTextIgnoringCase(lClass->ClassName(), AClassName))
      return lClass;
  }
  return nullptr;
}

std::vector<const TROClass*> RegisteredROClasses()
{
  return Classes();
}
