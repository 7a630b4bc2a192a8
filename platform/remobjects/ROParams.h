#pragma once
// The parameters of one proxy operation as TROProxy::Exchange takes them: each names its value for
// the message, refers to the caller's variable and carries its attributes (paIsDateTime for a
// TDateTime). An in parameter is written; an out parameter is read; a var parameter is both.

#include "platform/remobjects/IROMessage.h"
#include "platform/remobjects/ROTypes.h"

#include <memory>
#include <string>
#include <type_traits>

// The library and the operation that a request names.
struct TROOperation {
  const char* LibraryName;
  const char* MessageName;
};

template <class T> struct TROIn {
  const char* Name;
  const T& Value;
  TParamAttributes Attributes;

  void Reset() const {}
  void Write(IROMessage& AMessage) const { AMessage.Write(Name, Value, Attributes); }
  void Read(IROMessage&) const {}
};

template <class T> struct TROOut {
  const char* Name;
  T& Value;
  TParamAttributes Attributes;

  // Before the request: a string is emptied and an object variable set to none; a value of another
  // kind keeps what it holds until the answer is read.
  void Reset() const
  {
    if constexpr (std::is_same_v<T, std::string>)
      Value.clear();
    else if constexpr (requires { Value.reset(); })
      Value.reset();
  }
  void Write(IROMessage&) const {}
  void Read(IROMessage& AMessage) const { AMessage.Read(Name, Value, Attributes); }
};

template <class T> struct TROVar {
  const char* Name;
  T& Value;
  TParamAttributes Attributes;

  void Reset() const {}
  void Write(IROMessage& AMessage) const { AMessage.Write(Name, Value, Attributes); }
  void Read(IROMessage& AMessage) const { AMessage.Read(Name, Value, Attributes); }
};
