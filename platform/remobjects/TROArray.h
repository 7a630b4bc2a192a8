#pragma once
// The base of the array types: an ordered list of values or of owned objects that travels as one
// value (presence, count, elements). TROArrayOf (TROArrayOf.h) implements the family once; each
// contract array is a few lines over it.
//
// The virtual operations: Assign, ReadComplex and WriteComplex from TROComplexType, then Count to
// GetIndex below; GrowCapacity is introduced by TROArrayOf.

#include "platform/remobjects/ROTypes.h"
#include "platform/remobjects/TROComplexType.h"

#include <cstdint>
#include <string>

enum TROSearchOption : unsigned { soIgnoreCase = 1u << 0 };
using TROSearchOptions = unsigned;

class TROArray : public TROComplexType {
public:
  static const TROClass Class;

  // A source of the array's own class (or below) is copied by the member; a source whose class is
  // an ancestor of the array's changes nothing; any other source, or none, raises EConvertError
  // naming both classes.
  void Assign(const TROComplexType* ASource) override;

  virtual std::int32_t Count() const = 0;
  // The type information of an element.
  virtual const TTypeInfo& GetItemType() const = 0;
  // The class of an object element; none for an array of values.
  virtual const TROClass* GetItemClass() const;
  // The bytes one place of the inner array takes.
  virtual std::int32_t GetItemSize() const = 0;
  // A value array: the address of the place (valid until the inner array's length next changes);
  // an object array: the element object. Index test A.
  virtual void* GetItemRef(std::int32_t AIndex) = 0;
  // An object array takes ARef, an object of its element type, as the element at AIndex (index
  // test A, the replaced element freed). The base, and every value array, does nothing.
  virtual void SetItemRef(std::int32_t AIndex, void* ARef);
  // Sets the number of elements: an object array frees the surplus ones (from the highest index
  // down) and creates empty ones for added places. A negative count raises ERangeError.
  virtual void Resize(std::int32_t AElementCount) = 0;
  // Removes the element at AIndex and closes the gap; index test B.
  virtual void Delete(std::int32_t AIndex) = 0;
  // Removes (an object array frees) every element and releases the inner array.
  virtual void Clear() = 0;
  // The first element from AStartFrom on whose published property APropertyName equals
  // APropertyValue (as texts without regard to case under soIgnoreCase); -1 when none.
  virtual std::int32_t GetIndex(const std::string& APropertyName, const TROVariant& APropertyValue,
                                std::int32_t AStartFrom = 0, TROSearchOptions AOptions = 0) const;

protected:
  // Index test A: "Array index out of bounds (%d)." unless 0 <= AIndex < Count.
  void CheckIndex(std::int32_t AIndex) const;
  // Index test B: "Invalid index %d" unless 0 <= AIndex < Count.
  void CheckDeleteIndex(std::int32_t AIndex) const;
  // The element at AIndex for the search, when elements are complex types; index test A.
  virtual const TROComplexType* SearchItem(std::int32_t AIndex) const;
};
