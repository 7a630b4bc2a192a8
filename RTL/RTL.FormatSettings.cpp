/*
 * Keeps the four records in file-scope storage that the class's public references name, so the
 * references exist before ClassCreate fills them. ClassCreate fills them once under
 * std::call_once, and each Format helper passes its matching record to Format.
 */
#include "RTL/RTL.FormatSettings.h"

#include <mutex>

namespace {

// Shut-down releases the records in reverse order of their definition here: Local, Invariant,
// German, English.
TFormatSettings FEnglish;
TFormatSettings FGerman;
TFormatSettings FInvariant;
TFormatSettings FLocal;
std::once_flag FCreated;

} // namespace

const TFormatSettings& TTarvoFormatSettings::English = FEnglish;
const TFormatSettings& TTarvoFormatSettings::German = FGerman;
const TFormatSettings& TTarvoFormatSettings::Invariant = FInvariant;
const TFormatSettings& TTarvoFormatSettings::Local = FLocal;

void TTarvoFormatSettings::ClassCreate()
{
  std::call_once(FCreated, [] {
    FEnglish = TFormatSettings::Create("en_US");
    FGerman = TFormatSettings::Create("de_DE");
    FInvariant = TFormatSettings::Invariant();
    // This must run after FGerman is filled, because it copies FGerman; in the other order it
    // would copy an unfilled record.
    FLocal = FGerman;
  });
}

std::string TTarvoFormatSettings::FormatEnglish(std::string_view AFormat, std::initializer_list<TVarRec> AArgs)
{
  return Format(AFormat, AArgs, English);
}

std::string TTarvoFormatSettings::FormatGerman(std::string_view AFormat, std::initializer_list<TVarRec> AArgs)
{
  return Format(AFormat, AArgs, German);
}

std::string TTarvoFormatSettings::FormatLocal(std::string_view AFormat, std::initializer_list<TVarRec> AArgs)
{
  return Format(AFormat, AArgs, Local);
}
