#pragma once
// Structured wire values and their class references.
//
// TROClass is the class reference of a wire class: a name that a message carries, a parent for
// "descends from" tests, and a way to make a new empty instance. The class registry and the
// message reader work with TROClass only; each wire class keeps one as a static member.

#include "platform/remobjects/ROTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

class TROComplexType;
class TROSerializer;

class TROClass {
public:
  using TCreate = std::unique_ptr<TROComplexType> (*)();

  // ACreate may be null for an abstract class, or for a class that is no complex type.
  TROClass(std::string AClassName, const TROClass* AParent, TCreate ACreate);
  TROClass(const TROClass&) = delete;
  TROClass& operator=(const TROClass&) = delete;

  const std::string& ClassName() const { return FClassName; }
  // True for the class itself and for every class below it.
  bool InheritsFrom(const TROClass& AClass) const;
  // A new instance with every field at its default; raises EROException for an abstract class.
  std::unique_ptr<TROComplexType> Create() const;

private:
  std::string FClassName;
  const TROClass* FParent;
  TCreate FCreate;
};

// A value of a complex type writes and reads its own fields through the message's serializer.
// The contract types (and the arrays, which are complex types too) derive from this class.
class TROComplexType {
public:
  static const TROClass Class;

  virtual ~TROComplexType() = default;
  TROComplexType() = default;
  TROComplexType(const TROComplexType&) = delete;
  TROComplexType& operator=(const TROComplexType&) = delete;

  virtual const TROClass& ClassType() const = 0;

  // Copies what the type holds from ASource. The base raises EConvertError for a missing source and
  // takes a complex type of any class without a change; each type then copies from its own class.
  virtual void Assign(const TROComplexType* ASource);
  virtual void ReadComplex(TROSerializer& ASerializer) = 0;
  // Writes the fields; the object does not change.
  virtual void WriteComplex(TROSerializer& ASerializer) const = 0;

  // The value of the published property AName, as a search compares it; none for an unknown name
  // or a property that holds an object. The base publishes nothing.
  virtual std::optional<TROVariant> GetPublishedProperty(const std::string& AName) const;

  const std::string& ClassName() const { return ClassType().ClassName(); }
  // A new object of the same class that has copied this one.
  std::unique_ptr<TROComplexType> Clone() const;
};

// The creation function of a class reference for a concrete complex type T.
template <class T> std::unique_ptr<TROComplexType> CreateROComplexType()
{
  return std::make_unique<T>();
}

// The type information of the complex type (or array) T.
template <class T> const TTypeInfo& ClassTypeInfo()
{
  static const TTypeInfo lInfo{TTypeKind::tkClass, T::Class.ClassName(), {}, &T::Class};
  return lInfo;
}

// AObject as the T that its class reference promised; EROException when the class reference made
// an object of another type (a class registered with the wrong creation function).
template <class T> std::unique_ptr<T> ROCast(std::unique_ptr<TROComplexType> AObject);

[[noreturn]] void RaiseROCastError(const TROComplexType& AObject, const char* AExpected);

template <class T> std::unique_ptr<T> ROCast(std::unique_ptr<TROComplexType> AObject)
{
  if (AObject == nullptr)
    return nullptr;
  T* lObject = dynamic_cast<T*>(AObject.get());
  if (lObject == nullptr)
    RaiseROCastError(*AObject, typeid(T).name());
  AObject.release();
  return std::unique_ptr<T>(lObject);
}
