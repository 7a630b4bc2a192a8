#pragma once
// The reader of XData answers. A server may be hostile, so the reader keeps only the members a call
// reads and, of those, only strings and Booleans: any other value is kept as its kind. It refuses
// nesting deeper than 64 levels and a member name twice in one object; what it holds beyond the body
// stays far below the body's own size.

#include "platform/rtl/PeerText.h"
#include "platform/rtl/Types.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class TXDataKind { Null, Boolean, Number, String, Array, Object };

// "null", "a Boolean", "a number", "a string", "an array", "an object": how an error text names a
// value that it does not print.
std::string XDataKindName(TXDataKind AKind);

// How the reader keeps a string: whole, or as the gate shows a peer's text (PeerText.h), on one line or
// on several. A server's error text is read only to be shown, and a hostile one may be as long as the
// answer: the reader keeps no more of it than the gate lets through.
enum class TXDataString { Whole, PeerLine, PeerText };

// A member that a call reads, and the members it reads inside that one when it is an object.
struct TXDataName {
  std::string Name;
  std::vector<TXDataName> Inside{};
  TXDataString Kept = TXDataString::Whole;
};

struct TXDataMember;

// What the reader keeps of a value: its kind, a string's text, a Boolean's value, and of an object the
// members read inside it that it holds.
struct TXDataValue {
  TXDataKind Kind = TXDataKind::Null;
  bool Boolean = false;
  std::string Text;
  std::vector<TXDataMember> Members;

  // The member read as AName; nullptr when the object does not hold it.
  const TXDataValue* Member(const std::string& AName) const;
};

struct TXDataMember {
  std::string Name; // as the call reads it
  TXDataValue Value;
};

constexpr std::size_t cXDataMaxDepth = 64;

// Reads a body: one JSON value, then nothing but a run of bytes 1 to 16 (what ECB padding leaves after
// a decrypted body) and white space. Keeps the members that ANames names in that value when it is an
// object (and inside them what their Inside names), each matched by its exact name or, where no member
// has it, by the one name that equals it without regard to case. Raises EXDataResponseException
// ("<AWhere> is not valid JSON (at byte N)", "... nests deeper than 64 levels", ...) for anything else:
// no JSON, a NUL byte, more than 64 arrays and objects inside one another, a number beyond a double, a
// member name twice in one object, or a member read that only matches without regard to case and so
// in more than one spelling. Every byte is checked, also of the long strings it does not keep, and N is
// the byte at which a parse of the whole body fails. AGate shows the strings that are not kept whole.
TXDataValue ReadXDataAnswer(std::span<const std::uint8_t> ABody, const std::vector<TXDataName>& ANames,
                            const std::string& AWhere, const TPeerTextGate& AGate = TPeerTextGate());
