#pragma once
// The header set of a request or response: names compared without regard to case, order kept.

#include "platform/rtl/HeaderList.h"

#include <cstddef>
#include <string>

class THttpHeaders {
public:
  using TList = THeaderList;

  // The value of AName; empty when the set does not hold it.
  std::string Get(const std::string& AName) const;
  bool Exists(const std::string& AName) const;
  // Replaces the value of AName, or adds the header.
  void SetValue(const std::string& AName, const std::string& AValue);
  // Adds the header; a name already present keeps its place and gets "old,new".
  void AddValue(const std::string& AName, const std::string& AValue);
  void Remove(const std::string& AName);

  std::size_t Count() const { return FHeaders.size(); }
  // Name and value of every header, in the order they were first stored.
  const TList& AllHeaders() const { return FHeaders; }
  TList::const_iterator begin() const { return FHeaders.begin(); }
  TList::const_iterator end() const { return FHeaders.end(); }

private:
  TList::iterator Find(const std::string& AName);

  TList FHeaders;
};
