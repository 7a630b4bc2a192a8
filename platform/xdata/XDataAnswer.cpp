#include "platform/xdata/XDataAnswer.h"

#include "platform/rtl/SysUtils.h"
#include "platform/xdata/XDataClientException.h"
#include "platform/xdata/XDataInput.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// nlohmann's error id for a number beyond a double.
constexpr int cNumberOutOfRange = 406;

bool IsTrailer(std::uint8_t AByte)
{
  return (AByte >= 1 && AByte <= 16) || AByte == ' ';
}

// One member that a call reads, as the members of one object arrive.
struct TSlot {
  const TXDataName* Name;
  std::optional<TXDataValue> Exact;
  // The first member whose name equals Name only without regard to case, and a second spelling of it.
  std::optional<TXDataValue> Other;
  std::string OtherName;
  std::string SecondOtherName;
};

// An array or object being read.
struct TFrame {
  bool Object = false;
  std::size_t FirstName = 0;     // this object's names in the hash stack start here
  TXDataValue* Target = nullptr; // the value that this object's members read go to, if any
  std::vector<TSlot> Slots;
};

class TAnswerSax final : public nlohmann::json_sax<nlohmann::json> {
public:
  TAnswerSax(const std::vector<TXDataName>& ANames, const TPeerTextGate& AGate, std::span<const std::uint8_t> ABody,
             const TXDataInputState& AInput)
      : FPendingInside(&ANames), FGate(AGate), FBody(ABody), FInput(AInput)
  {
    FFrames.reserve(16);
  }

  TXDataValue& Root() { return FRoot; }
  const std::string& Failure() const { return FFailure; }

  bool null() override { return Scalar(TXDataKind::Null); }
  bool number_integer(number_integer_t) override { return Scalar(TXDataKind::Number); }
  bool number_unsigned(number_unsigned_t) override { return Scalar(TXDataKind::Number); }
  bool number_float(number_float_t, const string_t&) override { return Scalar(TXDataKind::Number); }
  // JSON text holds no binary values.
  bool binary(binary_t&) override { return Scalar(TXDataKind::String); }

  bool boolean(bool AValue) override
  {
    if (TXDataValue* lValue = Take(TXDataKind::Boolean))
      lValue->Boolean = AValue;
    return true;
  }

  bool string(string_t& AValue) override
  {
    const TXDataString lKept = FPendingKept;
    TXDataValue* lValue = Take(TXDataKind::String);
    if (!lValue)
      return true;
    // Of a long literal the parser read only the start (XDataInput.h).
    const std::optional<TXDataLongLiteral>& lLong = FInput.LastLong;
    const std::size_t lAfter = lLong ? XDataLiteralUnits(*lLong, lLong->Seen) : 0;
    switch (lKept) {
    case TXDataString::Whole:
      if (lLong)
        return WholeLiteral(*lLong, lValue->Text);
      lValue->Text = std::move(AValue);
      break;
    case TXDataString::PeerLine: lValue->Text = lLong ? FGate.Line(AValue, lAfter) : FGate.Line(AValue); break;
    case TXDataString::PeerText: lValue->Text = lLong ? FGate.Text(AValue, lAfter) : FGate.Text(AValue); break;
    }
    return true;
  }

  bool start_array(std::size_t) override { return Open(false); }

  bool end_array() override
  {
    FFrames.pop_back();
    return true;
  }

  bool start_object(std::size_t) override { return Open(true); }

  bool key(string_t& AName) override
  {
    FPending = nullptr;
    // A long name is none that a call reads; it is told from others by all of its bytes.
    if (const std::optional<TXDataLongLiteral>& lLong = FInput.LastLong) {
      FNameHashes.push_back(std::hash<std::string_view>{}(lLong->RawText()));
      return true;
    }
    FNameHashes.push_back(std::hash<std::string_view>{}(AName));
    for (TSlot& lSlot : FFrames.back().Slots) {
      if (AName == lSlot.Name->Name) {
        if (lSlot.Exact)
          return Fail("holds the member \"" + AName + "\" twice");
        Expect(lSlot.Exact.emplace(), lSlot);
        return true;
      }
      if (SameTextIgnoringCase(AName, lSlot.Name->Name)) {
        if (!lSlot.Other) {
          lSlot.OtherName = AName;
          Expect(lSlot.Other.emplace(), lSlot);
        } else if (lSlot.SecondOtherName.empty() && AName != lSlot.OtherName) {
          lSlot.SecondOtherName = AName;
        }
        return true;
      }
    }
    return true;
  }

  bool end_object() override
  {
    TFrame& lFrame = FFrames.back();
    if (!NamesUnique(lFrame.FirstName))
      return Fail("holds a member name twice in one object");
    FNameHashes.resize(lFrame.FirstName);
    for (TSlot& lSlot : lFrame.Slots)
      if (!Keep(lSlot, *lFrame.Target))
        return false;
    FFrames.pop_back();
    return true;
  }

  bool parse_error(std::size_t APosition, const std::string&, const nlohmann::detail::exception& AError) override
  {
    // The exception's own text quotes the token, which can be the whole body: never pass it on.
    return Fail(AError.id == cNumberOutOfRange
                    ? "holds a number out of range"
                    : "is not valid JSON (at byte " + std::to_string(APosition + FInput.Skipped) + ")");
  }

private:
  // The value that the next value read fills, if a call reads it; it is read only once.
  TXDataValue* Take(TXDataKind AKind)
  {
    TXDataValue* lValue = std::exchange(FPending, nullptr);
    FPendingKept = TXDataString::Whole;
    if (lValue)
      lValue->Kind = AKind;
    return lValue;
  }

  bool Scalar(TXDataKind AKind)
  {
    Take(AKind);
    return true;
  }

  void Expect(TXDataValue& AValue, const TSlot& ASlot)
  {
    FPending = &AValue;
    FPendingInside = &ASlot.Name->Inside;
    FPendingKept = ASlot.Name->Kept;
  }

  bool Open(bool AObject)
  {
    if (FFrames.size() == cXDataMaxDepth)
      return Fail("nests deeper than " + std::to_string(cXDataMaxDepth) + " levels");
    TFrame lFrame{AObject, FNameHashes.size(), nullptr, {}};
    TXDataValue* lValue = Take(AObject ? TXDataKind::Object : TXDataKind::Array);
    if (lValue && AObject && !FPendingInside->empty()) {
      lFrame.Target = lValue;
      for (const TXDataName& lName : *FPendingInside)
        lFrame.Slots.push_back({&lName, {}, {}, {}, {}});
    }
    FFrames.push_back(std::move(lFrame));
    return true;
  }

  // Only hashes of the names are kept, so that an object of millions of members costs eight bytes for
  // each; two different names with the same 64-bit hash would be refused, which no server meets.
  bool NamesUnique(std::size_t AFirst)
  {
    const auto lFirst = FNameHashes.begin() + static_cast<std::ptrdiff_t>(AFirst);
    std::sort(lFirst, FNameHashes.end());
    return std::adjacent_find(lFirst, FNameHashes.end()) == FNameHashes.end();
  }

  bool Keep(TSlot& ASlot, TXDataValue& ATarget)
  {
    if (!ASlot.Exact && !ASlot.SecondOtherName.empty())
      return Fail("holds \"" + FGate.Line(ASlot.OtherName) + "\" and \"" + FGate.Line(ASlot.SecondOtherName) +
                  "\" but no \"" + ASlot.Name->Name + "\"");
    std::optional<TXDataValue>& lValue = ASlot.Exact ? ASlot.Exact : ASlot.Other;
    if (lValue)
      ATarget.Members.push_back({ASlot.Name->Name, std::move(*lValue)});
    return true;
  }

  // A result read whole, however long: decoded from the body by itself.
  bool WholeLiteral(const TXDataLongLiteral& ALiteral, std::string& AText)
  {
    std::size_t lErrorPosition = 0;
    std::optional<std::string> lText = XDataLiteralText(ALiteral, lErrorPosition);
    if (!lText) {
      const std::size_t lQuote = static_cast<std::size_t>(ALiteral.Raw.data() - FBody.data()) - 1;
      return Fail("is not valid JSON (at byte " + std::to_string(lQuote + lErrorPosition) + ")");
    }
    AText = std::move(*lText);
    return true;
  }

  bool Fail(std::string AWhat)
  {
    FFailure = std::move(AWhat);
    return false;
  }

  TXDataValue FRoot;
  TXDataValue* FPending = &FRoot;
  const std::vector<TXDataName>* FPendingInside;
  TXDataString FPendingKept = TXDataString::Whole;
  const TPeerTextGate& FGate;
  std::span<const std::uint8_t> FBody;
  const TXDataInputState& FInput;
  std::vector<TFrame> FFrames;
  std::deque<std::uint64_t> FNameHashes;
  std::string FFailure;
};

} // namespace

std::string XDataKindName(TXDataKind AKind)
{
  switch (AKind) {
  case TXDataKind::Null: return "null";
  case TXDataKind::Boolean: return "a Boolean";
  case TXDataKind::Number: return "a number";
  case TXDataKind::String: return "a string";
  case TXDataKind::Array: return "an array";
  case TXDataKind::Object: return "an object";
  }
  return "a value";
}

const TXDataValue* TXDataValue::Member(const std::string& AName) const
{
  const auto lFound =
      std::find_if(Members.begin(), Members.end(), [&](const TXDataMember& AMember) { return AMember.Name == AName; });
  return lFound == Members.end() ? nullptr : &lFound->Value;
}

TXDataValue ReadXDataAnswer(std::span<const std::uint8_t> ABody, const std::vector<TXDataName>& ANames,
                            const std::string& AWhere, const TPeerTextGate& AGate)
{
  auto lEnd = ABody.end();
  while (lEnd != ABody.begin() && IsTrailer(*(lEnd - 1)))
    --lEnd;
  // The parser would take a NUL byte for the end of its input; JSON text never holds one.
  if (const auto lNul = std::find(ABody.begin(), lEnd, 0); lNul != lEnd)
    throw EXDataResponseException(AWhere + " is not valid JSON (at byte " + std::to_string(lNul - ABody.begin() + 1) +
                                  ")");
  TXDataInputState lInput;
  TAnswerSax lSax(ANames, AGate, ABody, lInput);
  const auto lLength = static_cast<std::size_t>(lEnd - ABody.begin());
  if (!nlohmann::json::sax_parse(TXDataInput(ABody.first(lLength), 0, &lInput),
                                 TXDataInput(ABody.first(lLength), lLength, &lInput), &lSax))
    throw EXDataResponseException(AWhere + " " + lSax.Failure());
  return std::move(lSax.Root());
}
