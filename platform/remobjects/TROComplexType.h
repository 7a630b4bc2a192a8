#pragma once
// Structured wire values and their class references.
//
// TROClass is what a class reference is in the original: a name that a message carries, a parent
// for "descends from" tests, and a way to make a new empty instance. The class registry and the
// message reader work with TROClass only; each wire class keeps one as a static member.

#include <memory>
#include <string>

class TROComplexType;
class TROSerializer;

class TROClass {
public:
  using TCreate = std::unique_ptr<TROComplexType> (*)();

  // ACreate may be null for an abstract class.
  TROClass(std::string AClassName, const TROClass* AParent, TCreate ACreate);
  TROClass(const TROClass&) = delete;
  TROClass& operator=(const TROClass&) = delete;

  const std::string& ClassName() const { return FClassName; }
  const TROClass* ClassParent() const { return FParent; }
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

  virtual const TROClass& ClassType() const = 0;
  virtual void ReadComplex(TROSerializer& ASerializer) = 0;
  virtual void WriteComplex(TROSerializer& ASerializer) = 0;

  const std::string& ClassName() const { return ClassType().ClassName(); }
};

// The creation function of a class reference for a concrete complex type T.
template <class T> std::unique_ptr<TROComplexType> CreateROComplexType()
{
  return std::make_unique<T>();
}
