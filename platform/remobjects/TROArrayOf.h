#pragma once
// The array family, implemented once. A contract array names itself and its element kind:
//
//   class TIntegerArray : public TROArrayOf<TIntegerArray, TROIntegerItems> {
//   public:
//     static const TROClass Class;
//   };
//
// Element kinds: values (TROIntegerItems, TROStringItems) are stored in place; objects
// (TROBinaryItems, TROStructItems<T>, TROArrayItems<T>) are owned by their place, which may hold
// none. A kind says how one element is written, read, created empty and copied.
//
// The inner array's length is the capacity. Only Add leaves spare places (by the growth rule of
// GrowCapacity); Delete and Resize set the length to the count, Clear releases it. Places from Count
// on hold empty values.

#include "platform/remobjects/TROArray.h"
#include "platform/remobjects/TROBinaryMemoryStream.h"
#include "platform/remobjects/TROSerializer.h"

#include "platform/rtl/RTLConsts.h"
#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

struct TROIntegerItems {
  using TItem = std::int32_t;
  using TPlace = std::int32_t;
  static constexpr bool cObjects = false;
  static const TTypeInfo& ItemType() { return TypeInfo<std::int32_t>(); }
  static void Write(TROSerializer& ASerializer, const std::string& AName, const TPlace& AItem, int AIndex)
  {
    ASerializer.WriteInteger(AName, TOrdType::otSLong, AItem, AIndex);
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, TPlace& AItem, int AIndex)
  {
    ASerializer.ReadInteger(AName, TOrdType::otSLong, AItem, AIndex);
  }
};

struct TROStringItems {
  using TItem = std::string;
  using TPlace = std::string;
  static constexpr bool cObjects = false;
  static const TTypeInfo& ItemType() { return TypeInfo<std::string>(); }
  static void Write(TROSerializer& ASerializer, const std::string& AName, const TPlace& AItem, int AIndex)
  {
    ASerializer.WriteUnicodeString(AName, AItem, AIndex);
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, TPlace& AItem, int AIndex)
  {
    ASerializer.ReadUnicodeString(AName, AItem, AIndex, -1);
  }
};

struct TROBinaryItems {
  using TItem = TROBinaryMemoryStream;
  using TPlace = std::unique_ptr<TROBinaryMemoryStream>;
  static constexpr bool cObjects = true;
  static const TTypeInfo& ItemType() { return TypeInfo<TROBinaryMemoryStream>(); }
  static const TROClass& ItemClass() { return TROBinaryMemoryStream::Class; }
  static TPlace New() { return std::make_unique<TROBinaryMemoryStream>(); }
  static TPlace Copy(const TItem& AItem)
  {
    TPlace lCopy = New();
    lCopy->Assign(AItem);
    return lCopy;
  }
  static const TROComplexType* AsComplexType(const TItem*) { return nullptr; }
  static void Write(TROSerializer& ASerializer, const std::string& AName, const TPlace& AItem, int AIndex)
  {
    ASerializer.WriteBinary(AName, AItem.get(), AIndex);
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, TPlace& AItem, int AIndex)
  {
    ASerializer.ReadBinary(AName, AItem, AIndex);
  }
};

// Complex-type elements, written as structs: an element may be of a class below T.
template <class T> struct TROStructItems {
  using TItem = T;
  using TPlace = std::unique_ptr<T>;
  static constexpr bool cObjects = true;
  static const TTypeInfo& ItemType() { return ClassTypeInfo<T>(); }
  static const TROClass& ItemClass() { return T::Class; }
  static TPlace New() { return std::make_unique<T>(); }
  // A new object of the element's own class that has copied it.
  static TPlace Copy(const TItem& AItem) { return ROCast<T>(AItem.Clone()); }
  static const TROComplexType* AsComplexType(const TItem* AItem) { return AItem; }
  static void Write(TROSerializer& ASerializer, const std::string& AName, const TPlace& AItem, int AIndex)
  {
    ASerializer.WriteStruct(AName, AItem.get(), T::Class, AIndex);
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, TPlace& AItem, int AIndex)
  {
    std::unique_ptr<TROComplexType> lItem;
    ASerializer.ReadStruct(AName, lItem, T::Class, AIndex);
    AItem = ROCast<T>(std::move(lItem));
  }
};

// Array elements (an array of arrays), written as nested arrays.
template <class T> struct TROArrayItems : TROStructItems<T> {
  using typename TROStructItems<T>::TPlace;
  static void Write(TROSerializer& ASerializer, const std::string& AName, const TPlace& AItem, int AIndex)
  {
    ASerializer.WriteArray(AName, AItem.get(), T::Class, AIndex);
  }
  static void Read(TROSerializer& ASerializer, const std::string& AName, TPlace& AItem, int AIndex)
  {
    std::unique_ptr<TROArray> lItem;
    ASerializer.ReadArray(AName, lItem, T::Class, AIndex);
    AItem = ROCast<T>(std::move(lItem));
  }
};

template <class TDerived, class TKind> class TROArrayOf : public TROArray {
public:
  using TItem = typename TKind::TItem;
  using TPlace = typename TKind::TPlace;
  static constexpr bool cObjects = TKind::cObjects;
  // What GetItems answers: a copy of a value, or the element object (owned by the array) or none.
  using TGet = std::conditional_t<cObjects, TItem*, TItem>;

  TROArrayOf() = default;
  ~TROArrayOf() override { TROArrayOf::Clear(); }

  const TROClass& ClassType() const override { return TDerived::Class; }

  void Assign(const TROComplexType* ASource) override
  {
    if (ASource == nullptr || !ASource->ClassType().InheritsFrom(ClassType())) {
      TROArray::Assign(ASource);
      return;
    }
    const auto& lSource = dynamic_cast<const TROArrayOf&>(*ASource);
    if (&lSource == this)
      return; // emptying the array before reading it would lose it
    Clear();
    if constexpr (cObjects) {
      for (std::int32_t i = 0; i < lSource.Count(); ++i) {
        const TItem* lItem = lSource.GetItems(i);
        Add(lItem != nullptr ? TKind::Copy(*lItem) : nullptr);
      }
    } else {
      Resize(lSource.Count());
      for (std::int32_t i = 0; i < lSource.Count(); ++i)
        SetItems(i, lSource.GetItems(i));
    }
  }

  void ReadComplex(TROSerializer& ASerializer) override
  {
    for (std::int32_t i = 0; i < fCount; ++i) {
      const std::string lName = ASerializer.GetArrayElementName(GetItemType(), GetItemRef(i));
      TPlace lItem{};
      TKind::Read(ASerializer, lName, lItem, i);
      SetItems(i, std::move(lItem));
    }
  }

  void WriteComplex(TROSerializer& ASerializer) const override
  {
    for (std::int32_t i = 0; i < fCount; ++i) {
      const std::string lName = ASerializer.GetArrayElementName(GetItemType(), PlaceRef(i));
      TKind::Write(ASerializer, lName, fItems[static_cast<std::size_t>(i)], i);
    }
  }

  std::int32_t Count() const override { return fCount; }
  const TTypeInfo& GetItemType() const override { return TKind::ItemType(); }

  const TROClass* GetItemClass() const override
  {
    if constexpr (cObjects)
      return &TKind::ItemClass();
    else
      return nullptr;
  }

  // The bytes of one place of this platform: an integer, a string object, or a reference.
  std::int32_t GetItemSize() const override { return static_cast<std::int32_t>(sizeof(TPlace)); }

  void* GetItemRef(std::int32_t AIndex) override
  {
    CheckIndex(AIndex);
    return const_cast<void*>(PlaceRef(AIndex));
  }

  void SetItemRef(std::int32_t AIndex, void* ARef) override
  {
    if constexpr (cObjects) {
      CheckIndex(AIndex);
      if (Place(AIndex).get() != ARef)
        Place(AIndex).reset(static_cast<TItem*>(ARef));
    }
  }

  void Resize(std::int32_t AElementCount) override
  {
    if (AElementCount < 0)
      throw ERangeError(std::string(SRangeError));
    if (AElementCount == fCount)
      return;
    if constexpr (cObjects) {
      for (std::int32_t i = fCount - 1; i >= AElementCount; --i)
        Place(i).reset();
    }
    fItems.resize(static_cast<std::size_t>(AElementCount));
    if constexpr (cObjects) {
      for (std::int32_t i = fCount; i < AElementCount; ++i)
        Place(i) = TKind::New();
    }
    fCount = AElementCount;
  }

  void Delete(std::int32_t AIndex) override
  {
    CheckDeleteIndex(AIndex);
    if constexpr (cObjects)
      Place(AIndex).reset();
    for (std::int32_t i = AIndex; i < fCount - 1; ++i)
      Place(i) = std::move(Place(i + 1));
    fItems.resize(static_cast<std::size_t>(fCount - 1));
    --fCount;
  }

  void Clear() override
  {
    if constexpr (cObjects) {
      for (std::int32_t i = 0; i < fCount; ++i)
        Place(i).reset();
    }
    std::vector<TPlace>().swap(fItems);
    fCount = 0;
  }

  std::int32_t GetIndex(const std::string& APropertyName, const TROVariant& APropertyValue, std::int32_t AStartFrom = 0,
                        TROSearchOptions AOptions = 0) const override
  {
    if constexpr (cObjects)
      return TROArray::GetIndex(APropertyName, APropertyValue, AStartFrom, AOptions);
    else
      return -1;
  }

  // Lengthens the inner array: by a quarter above 64 places, by 16 above 8, else by 4.
  virtual void GrowCapacity()
  {
    const std::size_t lLength = fItems.size();
    const std::size_t lDelta = lLength > 64 ? lLength / 4 : lLength > 8 ? 16 : 4;
    fItems.resize(lLength + lDelta);
  }

  TGet GetItems(std::int32_t AIndex) const
  {
    CheckIndex(AIndex);
    if constexpr (cObjects)
      return Place(AIndex).get();
    else
      return Place(AIndex);
  }
  TGet operator[](std::int32_t AIndex) const { return GetItems(AIndex); }

  // Stores AValue at AIndex (index test A); an object array takes the object over and frees the one
  // it replaces, unless it is the very same object.
  void SetItems(std::int32_t AIndex, TPlace AValue)
  {
    CheckIndex(AIndex);
    if constexpr (cObjects) {
      if (Place(AIndex).get() == AValue.get()) {
        [[maybe_unused]] TItem* lSame = AValue.release(); // the place owns it already
        return;
      }
    }
    Place(AIndex) = std::move(AValue);
  }

  // Appends AValue (an object array takes it over) and answers its index.
  std::int32_t Add(TPlace AValue)
  {
    const std::int32_t lIndex = fCount;
    if (static_cast<std::size_t>(lIndex) == fItems.size())
      GrowCapacity();
    Place(lIndex) = std::move(AValue);
    ++fCount;
    return lIndex;
  }

  // Appends a new empty element and answers it.
  TItem& Add() requires cObjects { return *Place(Add(TKind::New())); }

  // The first index from AStartFrom on whose element equals AValue (texts in every code unit); -1
  // when none. A negative start fails index test A.
  std::int32_t IndexOf(const TItem& AValue, std::int32_t AStartFrom = 0) const requires(!cObjects)
  {
    for (std::int32_t i = AStartFrom; i < fCount; ++i) {
      if (GetItems(i) == AValue)
        return i;
    }
    return -1;
  }
  std::int32_t GetIndex(const TItem& AValue, std::int32_t AStartFrom) const requires(!cObjects)
  {
    return IndexOf(AValue, AStartFrom);
  }

  // The places; its length is the capacity.
  const std::vector<TPlace>& InnerArray() const { return fItems; }

protected:
  const TROComplexType* SearchItem(std::int32_t AIndex) const override
  {
    if constexpr (cObjects)
      return TKind::AsComplexType(GetItems(AIndex));
    else
      return TROArray::SearchItem(AIndex);
  }

private:
  TPlace& Place(std::int32_t AIndex) { return fItems[static_cast<std::size_t>(AIndex)]; }
  const TPlace& Place(std::int32_t AIndex) const { return fItems[static_cast<std::size_t>(AIndex)]; }
  const void* PlaceRef(std::int32_t AIndex) const
  {
    if constexpr (cObjects)
      return Place(AIndex).get();
    else
      return &Place(AIndex);
  }

  std::int32_t fCount = 0;
  std::vector<TPlace> fItems;
};
