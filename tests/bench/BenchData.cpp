/*
 * Builds benchmark inputs on first request and caches them per size in function-local maps, so
 * repeated calls return the same buffer. Fixed seeds make the bytes the same in every run.
 */
#include "tests/bench/BenchData.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>

namespace {

constexpr std::array<const char*, 6> cBanks = {"Deutsche Bundesbank", "Sparkasse Musterstadt", "Volksbank Mitte eG",
                                               "Commerzbank",         "Raiffeisenbank Nord",   "Postbank Ndl der DB"};
constexpr std::array<const char*, 6> cPlaces = {"Berlin", "Hamburg",           "Muenchen",
                                                "Koeln",  "Frankfurt am Main", "Stuttgart"};

TBytes MakeBankCodeFile(std::size_t ASize)
{
  std::mt19937 lRandom(20260101);
  TBytes lFile;
  // The last record may overshoot ASize by less than one 200-byte record.
  lFile.reserve(ASize + 200);
  char lRecord[200];
  const auto lNext = [&](unsigned ARange) { return static_cast<unsigned>(lRandom() % ARange); };
  while (lFile.size() < ASize) {
    // Gives 10000000 to 99999998, always eight digits for %08u.
    const unsigned lCode = 10000000 + lNext(89999999);
    const int lLength =
        std::snprintf(lRecord, sizeof lRecord, "%08u1%-58s%05u%-35s%-27s%05u%-11s%02u%06u%c\n", lCode,
                      cBanks[lNext(cBanks.size())], 10000 + lNext(89999), cPlaces[lNext(cPlaces.size())], "",
                      lNext(99999), "MARKDEF1XXX", lNext(99), lNext(999999), "ADMU"[lNext(4)]);
    lFile.insert(lFile.end(), lRecord, lRecord + lLength);
  }
  // Cuts the overshooting last record so the file is exactly ASize bytes.
  lFile.resize(ASize);
  return lFile;
}

} // namespace

const TBytes& BankCodeFile(std::size_t ASize)
{
  static std::map<std::size_t, TBytes> lFiles;
  // std::map nodes do not move, so the returned reference stays valid when other sizes are added
  // later.
  auto [lAt, lNew] = lFiles.try_emplace(ASize);
  if (lNew)
    lAt->second = MakeBankCodeFile(ASize);
  return lAt->second;
}

const TBytes& RandomBytes(std::size_t ASize)
{
  static std::map<std::size_t, TBytes> lBuffers;
  auto [lAt, lNew] = lBuffers.try_emplace(ASize);
  if (lNew) {
    // Re-seeded for each size, so a smaller buffer is a prefix of a larger one.
    std::mt19937_64 lRandom(20260102);
    lAt->second.resize(ASize);
    for (auto& lByte : lAt->second)
      lByte = static_cast<std::uint8_t>(lRandom());
  }
  return lAt->second;
}
