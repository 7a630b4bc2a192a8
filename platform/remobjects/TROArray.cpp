/*
 * Gives the array base its class record, assignment check, element search and index tests; the
 * element operations stay abstract for TROArrayOf. A search visits elements through SearchItem and
 * compares published property values through SameVariant.
 */
#include "platform/remobjects/TROArray.h"

#include "platform/remobjects/EROException.h"

#include "platform/rtl/RTLConsts.h"
#include "platform/rtl/SysUtils.h"

#include <charconv>
#include <type_traits>

namespace {

std::string VariantText(const TROVariant& AValue)
{
  return std::visit(
      [](const auto& AItem) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(AItem)>, std::string>) {
          return AItem;
        } else {
          // std::to_chars writes the shortest text that reads back to the same value: 42 gives
          // "42", 2.5 gives "2.5".
          char lBuffer[32];
          return std::string(lBuffer, std::to_chars(lBuffer, lBuffer + sizeof lBuffer, AItem).ptr);
        }
      },
      AValue);
}

// Numbers compare by value, texts exactly, a number and a text as texts; under soIgnoreCase
// everything compares as text without regard to case.
bool SameVariant(const TROVariant& AValue1, const TROVariant& AValue2, TROSearchOptions AOptions)
{
  if (AOptions & soIgnoreCase)
    return SameTextIgnoringCase(VariantText(AValue1), VariantText(AValue2));
  const auto* lText1 = std::get_if<std::string>(&AValue1);
  const auto* lText2 = std::get_if<std::string>(&AValue2);
  // Two numbers compare as doubles: int 3 equals 3.0. Against a text, 3.0 becomes "3" and so
  // equals "3".
  if (lText1 == nullptr && lText2 == nullptr) {
    const auto lNumber = [](const TROVariant& AValue) {
      const auto* lInteger = std::get_if<std::int64_t>(&AValue);
      return lInteger != nullptr ? static_cast<double>(*lInteger) : std::get<double>(AValue);
    };
    return lNumber(AValue1) == lNumber(AValue2);
  }
  return VariantText(AValue1) == VariantText(AValue2);
}

} // namespace

const TROClass TROArray::Class{"TROArray", &TROComplexType::Class, nullptr};

void TROArray::Assign(const TROComplexType* ASource)
{
  if (ASource == nullptr)
    throw EConvertError(AssignErrorText("nil", ClassName()));
  // Only the class check: a source whose class is an ancestor of the array's passes and nothing is
  // copied.
  if (!ClassType().InheritsFrom(ASource->ClassType()))
    throw EConvertError(AssignErrorText(ASource->ClassName(), ClassName()));
}

const TROClass* TROArray::GetItemClass() const
{
  return nullptr;
}

void TROArray::SetItemRef(std::int32_t, void*) {}

std::int32_t TROArray::GetIndex(const std::string& APropertyName, const TROVariant& APropertyValue,
                                std::int32_t AStartFrom, TROSearchOptions AOptions) const
{
  // A negative AStartFrom reaches SearchItem, whose index test raises.
  for (std::int32_t i = AStartFrom; i < Count(); ++i) {
    const TROComplexType* lItem = SearchItem(i);
    if (lItem == nullptr)
      continue;
    const std::optional<TROVariant> lValue = lItem->GetPublishedProperty(APropertyName);
    // An element without that property is skipped, not matched.
    if (lValue && SameVariant(*lValue, APropertyValue, AOptions))
      return i;
  }
  return -1;
}

void TROArray::CheckIndex(std::int32_t AIndex) const
{
  if (AIndex < 0 || AIndex >= Count())
    throw EROException("Array index out of bounds (" + std::to_string(AIndex) + ").");
}

void TROArray::CheckDeleteIndex(std::int32_t AIndex) const
{
  if (AIndex < 0 || AIndex >= Count())
    throw EROException("Invalid index " + std::to_string(AIndex));
}

const TROComplexType* TROArray::SearchItem(std::int32_t AIndex) const
{
  CheckIndex(AIndex);
  // The base has no complex elements, so after the index test GetIndex finds nothing here and
  // answers -1.
  return nullptr;
}
