#pragma once
// The four-part file version of an executable (first.second.third.fourth, each 0 to 65535), or the
// mark that a file has none. Only TSystemFunc's version queries use it, and no call of this program
// reaches them: the record rounds out the unit's interface, and only tests use it.

#include <cstdint>
#include <string>

class TFileVersionRec {
public:
  // The empty record: no version, all four numbers 0. AEmpty is not looked at.
  TFileVersionRec() = default;
  explicit TFileVersionRec(bool AEmpty);
  // A version, never empty, also when all four numbers are 0.
  TFileVersionRec(std::uint16_t AFileVersionMSHi, std::uint16_t AFileVersionMSLo, std::uint16_t AFileVersionLSHi,
                  std::uint16_t AFileVersionLSLo);
  // Implicit conversions from text, as FromString.
  TFileVersionRec(const std::string& AValue);
  TFileVersionRec(const char* AValue);

  static TFileVersionRec Create(bool AEmpty);
  static TFileVersionRec Create(std::uint16_t AFileVersionMSHi, std::uint16_t AFileVersionMSLo,
                                std::uint16_t AFileVersionLSHi, std::uint16_t AFileVersionLSLo);

  // A text of blanks only gives the empty record. Otherwise the text is read as dotted items, where a
  // blank or control character also ends an item and a double-quoted item may hold anything; each of the
  // first four items counts with the low 16 bits of its integer value, 0 when it is no integer or missing.
  static TFileVersionRec FromString(const std::string& AValue);

  // The four numbers are equal; emptiness is not compared (the empty record equals 0.0.0.0).
  bool Equal(const TFileVersionRec& AValue) const;
  // A higher version than AValue; the empty record is never higher, an empty AValue counts as 0.0.0.0.
  bool GreaterThan(const TFileVersionRec& AValue) const;
  // "1.2.3.4", or the empty text for the empty record.
  std::string ToString() const;

  operator std::string() const { return ToString(); }
  friend bool operator==(const TFileVersionRec& ALeft, const TFileVersionRec& ARight) { return ALeft.Equal(ARight); }
  friend bool operator>(const TFileVersionRec& ALeft, const TFileVersionRec& ARight)
  {
    return ALeft.GreaterThan(ARight);
  }

private:
  bool FEmpty = true;
  std::uint16_t FFileVersionLSHi = 0;
  std::uint16_t FFileVersionLSLo = 0;
  std::uint16_t FFileVersionMSHi = 0;
  std::uint16_t FFileVersionMSLo = 0;
};
