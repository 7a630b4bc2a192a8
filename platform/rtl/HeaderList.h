#pragma once
// The header lines of an HTTP message as a stack received them or will send them: in order, names spelt
// as the peer spelt them, a name that came twice kept twice. Header names compare without regard to
// case, so every stack looks a header up here.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using THeaderList = std::vector<std::pair<std::string, std::string>>;

// The first header named AName; AHeaders.end() when there is none.
THeaderList::const_iterator FindHeader(const THeaderList& AHeaders, std::string_view AName);

// The value of the first header named AName; empty when there is none.
std::string HeaderValue(const THeaderList& AHeaders, std::string_view AName);

// The values of every header named AName, in order, joined by ",": the one field that repeated lines
// of a name stand for; empty when there is none.
std::string CombinedHeaderValue(const THeaderList& AHeaders, std::string_view AName);
