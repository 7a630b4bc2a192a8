/*
 * Default bodies of the base serializer's two non-abstract operations.
 */
#include "platform/remobjects/TROSerializer.h"

void TROSerializer::ChangeClass(const TROClass&) {}

std::string TROSerializer::GetArrayElementName(const TTypeInfo&, const void*) const
{
  return "item";
}
