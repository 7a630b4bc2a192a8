#include "platform/rtl/Encoding.h"

#include "platform/rtl/Utf8.h"

#include <array>

namespace {

constexpr char32_t cReplacement = 0xFFFD;

// The characters of Windows-1252 at 0x80 to 0x9F; the five unassigned bytes keep their own value.
constexpr std::array<char16_t, 32> cWin1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct TLead {
  int Length;             // bytes of the whole sequence, 0 for a byte that cannot start one
  std::uint8_t Low, High; // range of the second byte, which rules out overlongs and surrogates
  char32_t Bits;          // payload bits of the lead byte
};

TLead LeadOf(std::uint8_t AByte)
{
  if (AByte < 0x80)
    return {1, 0, 0, AByte};
  if (AByte >= 0xC2 && AByte <= 0xDF)
    return {2, 0x80, 0xBF, static_cast<char32_t>(AByte & 0x1F)};
  if (AByte >= 0xE0 && AByte <= 0xEF)
    return {3, static_cast<std::uint8_t>(AByte == 0xE0 ? 0xA0 : 0x80),
            static_cast<std::uint8_t>(AByte == 0xED ? 0x9F : 0xBF), static_cast<char32_t>(AByte & 0x0F)};
  if (AByte >= 0xF0 && AByte <= 0xF4)
    return {4, static_cast<std::uint8_t>(AByte == 0xF0 ? 0x90 : 0x80),
            static_cast<std::uint8_t>(AByte == 0xF4 ? 0x8F : 0xBF), static_cast<char32_t>(AByte & 0x07)};
  return {0, 0, 0, 0};
}

// The code point at APos, advancing APos past it (or past the ill-formed subsequence).
char32_t DecodeNext(std::string_view AText, std::size_t& APos)
{
  const TLead lLead = LeadOf(static_cast<std::uint8_t>(AText[APos++]));
  if (lLead.Length == 0)
    return cReplacement;
  char32_t lChar = lLead.Bits;
  for (int lIndex = 1; lIndex < lLead.Length; ++lIndex) {
    if (APos >= AText.size())
      return cReplacement;
    const auto lByte = static_cast<std::uint8_t>(AText[APos]);
    const std::uint8_t lLow = lIndex == 1 ? lLead.Low : 0x80;
    const std::uint8_t lHigh = lIndex == 1 ? lLead.High : 0xBF;
    if (lByte < lLow || lByte > lHigh)
      return cReplacement;
    lChar = (lChar << 6) | (lByte & 0x3F);
    ++APos;
  }
  return lChar;
}

// Calls APut with each UTF-16 code unit of the text, in order.
template <class TPut> void ForEachUtf16Unit(std::string_view AText, TPut APut)
{
  for (std::size_t lPos = 0; lPos < AText.size();) {
    if (static_cast<std::uint8_t>(AText[lPos]) < 0x80) {
      APut(static_cast<char16_t>(AText[lPos++]));
      continue;
    }
    const char32_t lChar = DecodeNext(AText, lPos);
    if (lChar < 0x10000) {
      APut(static_cast<char16_t>(lChar));
    } else {
      APut(static_cast<char16_t>(0xD800 + ((lChar - 0x10000) >> 10)));
      APut(static_cast<char16_t>(0xDC00 + ((lChar - 0x10000) & 0x3FF)));
    }
  }
}

// Calls APut with each code point of the code units from AFirst to ACount, which AUnitAt gives by
// index; a lone surrogate gives U+FFFD.
template <class TUnitAt, class TPut>
void ForEachCodePoint(std::size_t AFirst, std::size_t ACount, TUnitAt AUnitAt, TPut APut)
{
  for (std::size_t lPos = AFirst; lPos < ACount; ++lPos) {
    const char16_t lUnit = AUnitAt(lPos);
    if (IsHighSurrogate(lUnit) && lPos + 1 < ACount && IsLowSurrogate(AUnitAt(lPos + 1)))
      APut(0x10000 + ((static_cast<char32_t>(lUnit) - 0xD800) << 10) + (AUnitAt(++lPos) - 0xDC00));
    else
      APut(IsHighSurrogate(lUnit) || IsLowSurrogate(lUnit) ? cReplacement : static_cast<char32_t>(lUnit));
  }
}

// A message's strings are mostly ASCII, so the ASCII run at a string's start is copied byte for byte
// before the rest is decoded: the 100,000-statement message writes and reads in 19 ms this way and in
// 36 ms when every character is decoded (scripts/bench); compressed, it takes about 1.15 times zlib's
// time this way and 1.30 times the other.

// Writes the ASCII run at the start of the text to AOut as UTF-16LE; answers its length.
std::size_t WidenAscii(std::string_view AText, std::uint8_t* AOut)
{
  std::size_t lPos = 0;
  for (; lPos < AText.size() && static_cast<std::uint8_t>(AText[lPos]) < 0x80; ++lPos) {
    AOut[2 * lPos] = static_cast<std::uint8_t>(AText[lPos]);
    AOut[2 * lPos + 1] = 0;
  }
  return lPos;
}

char16_t UnitAt(const std::uint8_t* AUnits, std::size_t APos)
{
  return static_cast<char16_t>(AUnits[2 * APos] | (AUnits[2 * APos + 1] << 8));
}

// Writes the ASCII run at the start of ACount UTF-16LE units to AOut, one byte each; answers its length.
std::size_t NarrowAscii(const std::uint8_t* AUnits, std::size_t ACount, char* AOut)
{
  std::size_t lPos = 0;
  for (; lPos < ACount && UnitAt(AUnits, lPos) < 0x80; ++lPos)
    AOut[lPos] = static_cast<char>(AUnits[2 * lPos]);
  return lPos;
}

std::size_t Utf8Length(char32_t AChar)
{
  return AChar < 0x80 ? 1 : AChar < 0x800 ? 2 : AChar < 0x10000 ? 3 : 4;
}

// Measures the code units from AFirst on, then encodes them after the AFirst ASCII bytes already in
// AResult: the result has exactly the length it needs. (One sized for the longest outcome would keep
// three times the memory for every string of a large message.)
template <class TUnitAt>
void AppendRestAsUtf8(std::string& AResult, std::size_t AFirst, std::size_t ACount, TUnitAt AUnitAt)
{
  std::size_t lLength = AFirst;
  ForEachCodePoint(AFirst, ACount, AUnitAt, [&lLength](char32_t AChar) { lLength += Utf8Length(AChar); });
  AResult.resize(lLength);
  char* lOut = AResult.data() + AFirst;
  ForEachCodePoint(AFirst, ACount, AUnitAt, [&lOut](char32_t AChar) { lOut = AppendUtf8(lOut, AChar); });
}

} // namespace

// Writes into a result sized for the longest outcome and cuts it to what was written: appending unit
// by unit cost more than the decoding itself (100,000 strings of a message).
std::u16string Utf8ToUtf16(std::string_view AText)
{
  // Every byte gives one code unit at most (a 4-byte sequence gives two).
  std::u16string lResult(AText.size(), u'\0');
  char16_t* lOut = lResult.data();
  ForEachUtf16Unit(AText, [&lOut](char16_t AUnit) { *lOut++ = AUnit; });
  lResult.resize(static_cast<std::size_t>(lOut - lResult.data()));
  return lResult;
}

std::size_t Utf8ToUtf16LE(std::string_view AText, std::uint8_t* AOut)
{
  const std::size_t lAscii = WidenAscii(AText, AOut);
  std::uint8_t* lOut = AOut + 2 * lAscii;
  ForEachUtf16Unit(AText.substr(lAscii), [&lOut](char16_t AUnit) {
    *lOut++ = static_cast<std::uint8_t>(AUnit);
    *lOut++ = static_cast<std::uint8_t>(AUnit >> 8);
  });
  return static_cast<std::size_t>(lOut - AOut) / 2;
}

std::string Utf16ToUtf8(std::u16string_view AText)
{
  std::string lResult;
  AppendRestAsUtf8(lResult, 0, AText.size(), [AText](std::size_t APos) { return AText[APos]; });
  return lResult;
}

std::string Utf16LEToUtf8(const std::uint8_t* AUnits, std::size_t ACount)
{
  // Exactly the length of an ASCII text, which most are.
  std::string lResult(ACount, '\0');
  const std::size_t lAscii = NarrowAscii(AUnits, ACount, lResult.data());
  if (lAscii < ACount)
    AppendRestAsUtf8(lResult, lAscii, ACount, [AUnits](std::size_t APos) { return UnitAt(AUnits, APos); });
  return lResult;
}

std::uint8_t Win1252ByteOf(char32_t AChar)
{
  if (AChar < 0x80 || (AChar >= 0xA0 && AChar <= 0xFF))
    return static_cast<std::uint8_t>(AChar);
  for (std::size_t lIndex = 0; lIndex < cWin1252High.size(); ++lIndex)
    if (cWin1252High[lIndex] == AChar)
      return static_cast<std::uint8_t>(0x80 + lIndex);
  return '?';
}

TBytes Utf8ToWin1252(std::string_view AText)
{
  TBytes lResult;
  lResult.reserve(AText.size());
  for (std::size_t lPos = 0; lPos < AText.size();)
    lResult.push_back(Win1252ByteOf(DecodeNext(AText, lPos)));
  return lResult;
}
