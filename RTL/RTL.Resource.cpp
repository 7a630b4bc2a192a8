/*
 * Serves the program's language-dependent texts and format settings, picking German or English per
 * thread through TRTLResource::CurrentLanguage. ClassCreate makes sure the format settings exist
 * and then copies the German and English records once. Until it has run, both records hold only
 * their default contents. Each text accessor, generated by the macro, returns a new std::string of
 * its row in RTLResourceEN or RTLResourceDE.
 */
#include "RTL/RTL.Resource.h"

#include "RTL/RTL.FormatSettings.h"
#include "RTL/RTL.Resource.DE.h"
#include "RTL/RTL.Resource.EN.h"
#include "platform/rtl/SysUtils.h"

#include <mutex>

// Thread-local: 1 selects English and any other value German. A new thread starts at 0, German,
// whatever other threads have set.
thread_local std::uint8_t TRTLResource::CurrentLanguage = 0;

namespace {

// Shut-down releases the records in reverse order of their definition here: English first.
TFormatSettings FGerman;
TFormatSettings FEnglish;
// Guards the copy, so later ClassCreate calls copy nothing, even if the format settings have
// changed since.
std::once_flag FCreated;

bool IsEnglish()
{
  return TRTLResource::CurrentLanguage == 1;
}

std::string Text(std::string_view AEnglish, std::string_view AGerman)
{
  return std::string(IsEnglish() ? AEnglish : AGerman);
}

} // namespace

void TRTLResource::ClassCreate()
{
  // The records are copied from the format settings, whatever order start-up calls the two in.
  TTarvoFormatSettings::ClassCreate();
  // Only the first call copies. The CurrentLanguage reset inside reaches only the thread that made
  // that call, because the field is thread-local.
  std::call_once(FCreated, [] {
    FGerman = TTarvoFormatSettings::German;
    FEnglish = TTarvoFormatSettings::English;
    CurrentLanguage = 0;
  });
}

TFormatSettings TRTLResource::FormatSettings()
{
  // The record is chosen on each call, so a thread that changes CurrentLanguage gets the other one
  // on its next call.
  return IsEnglish() ? FEnglish : FGerman;
}

TFormatSettings TRTLResource::FormatSettingsDE()
{
  // Ignores CurrentLanguage, as does FormatSettingsEN.
  return FGerman;
}

TFormatSettings TRTLResource::FormatSettingsEN()
{
  return FEnglish;
}

std::string TRTLResource::SMonthName(std::int32_t AMonth)
{
  // Example: 0 and 13 throw ERangeError; 1 reads index 0 of LongMonthNames, 12 reads index 11.
  if (AMonth < 1 || AMonth > 12)
    throw ERangeError("Month " + std::to_string(AMonth) + " is outside 1 to 12");
  // Month names come from the copied format records, not from the text units, so they follow the
  // LongMonthNames that existed when ClassCreate ran.
  return (IsEnglish() ? FEnglish : FGerman).LongMonthNames[static_cast<std::size_t>(AMonth - 1)];
}

// Each text accessor picks its row of the two text units for the calling thread's language.
#define VELMORA_RESOURCE_TEXT(AName)                                                                                   \
  std::string TRTLResource::AName()                                                                                    \
  {                                                                                                                    \
    return Text(RTLResourceEN::AName, RTLResourceDE::AName);                                                           \
  }

// Each line defines one accessor. A new text needs a constant in both units, a declaration in
// TRTLResource and a line here.
VELMORA_RESOURCE_TEXT(SBitmap)
VELMORA_RESOURCE_TEXT(SCSVFile)
VELMORA_RESOURCE_TEXT(SCSVMindestensZweiZeilen)
VELMORA_RESOURCE_TEXT(SDaten)
VELMORA_RESOURCE_TEXT(SDeutsch)
VELMORA_RESOURCE_TEXT(SDienstag)
VELMORA_RESOURCE_TEXT(SDonnerstag)
VELMORA_RESOURCE_TEXT(SDuplicateList)
VELMORA_RESOURCE_TEXT(SEmf)
VELMORA_RESOURCE_TEXT(SEnglisch)
VELMORA_RESOURCE_TEXT(SErmaessigterSatz)
VELMORA_RESOURCE_TEXT(SExcelTabsheet)
VELMORA_RESOURCE_TEXT(SFehler)
VELMORA_RESOURCE_TEXT(SFile)
VELMORA_RESOURCE_TEXT(SFranzoesisch)
VELMORA_RESOURCE_TEXT(SFreitag)
VELMORA_RESOURCE_TEXT(SIndividuell)
VELMORA_RESOURCE_TEXT(SInfos)
VELMORA_RESOURCE_TEXT(SInternet)
VELMORA_RESOURCE_TEXT(SInvalidChar)
VELMORA_RESOURCE_TEXT(SInvalidDate)
VELMORA_RESOURCE_TEXT(SInvalidDisplayText)
VELMORA_RESOURCE_TEXT(SInvalidEnum)
VELMORA_RESOURCE_TEXT(SInvalidEnumInt)
VELMORA_RESOURCE_TEXT(SInvalidFloat)
VELMORA_RESOURCE_TEXT(SJpeg)
VELMORA_RESOURCE_TEXT(SKeine)
VELMORA_RESOURCE_TEXT(SListIndexError)
VELMORA_RESOURCE_TEXT(SMittwoch)
VELMORA_RESOURCE_TEXT(SMontag)
VELMORA_RESOURCE_TEXT(SNormalerSatz)
VELMORA_RESOURCE_TEXT(SNoTempDir)
VELMORA_RESOURCE_TEXT(SNoXMFile)
VELMORA_RESOURCE_TEXT(SPasswortRichtlinienFehler)
VELMORA_RESOURCE_TEXT(SPasswortZeichensatzFehler)
VELMORA_RESOURCE_TEXT(SPDFFile)
VELMORA_RESOURCE_TEXT(SPolling)
VELMORA_RESOURCE_TEXT(SRarArchiv)
VELMORA_RESOURCE_TEXT(SRichTextFormat)
VELMORA_RESOURCE_TEXT(SSamstag)
VELMORA_RESOURCE_TEXT(SSepaVersion25)
VELMORA_RESOURCE_TEXT(SSepaVersion27)
VELMORA_RESOURCE_TEXT(SSepaVersion30)
VELMORA_RESOURCE_TEXT(SSonderzeichen)
VELMORA_RESOURCE_TEXT(SSonntag)
VELMORA_RESOURCE_TEXT(SSortedListError)
VELMORA_RESOURCE_TEXT(STextFile)
VELMORA_RESOURCE_TEXT(SUngueltigerBoolean)
VELMORA_RESOURCE_TEXT(SUngueltigerDateInt)
VELMORA_RESOURCE_TEXT(SUngueltigerMonthDay)
VELMORA_RESOURCE_TEXT(SUngueltigerWeekInt)
VELMORA_RESOURCE_TEXT(SUnknownType)
VELMORA_RESOURCE_TEXT(SURL)
VELMORA_RESOURCE_TEXT(SURLAngeben)
VELMORA_RESOURCE_TEXT(SWmf)
VELMORA_RESOURCE_TEXT(SWordDocument)
VELMORA_RESOURCE_TEXT(SXMLDocument)
VELMORA_RESOURCE_TEXT(SZeichensatz)
VELMORA_RESOURCE_TEXT(SZipArchiv)
VELMORA_RESOURCE_TEXT(SZuwenigFelderInZeile)

#undef VELMORA_RESOURCE_TEXT
