#pragma once
// The process-wide class registry: the wire classes that a received message may name.

#include "platform/remobjects/TROComplexType.h"

#include <string>
#include <vector>

// Adds the class unless it is registered already.
void RegisterROClass(const TROClass& AClass);
// Removes the class's entry, if there is one.
void UnregisterROClass(const TROClass& AClass);
// The first registered class of that name, compared without regard to case; null when none.
const TROClass* FindROClass(const std::string& AClassName);
// The registered classes in registration order.
std::vector<const TROClass*> RegisteredROClasses();
