#pragma once
// The in-house library's user-visible texts in German and English, chosen per thread, with the long
// month names and the formatting conventions of the language. Texts with "%s" or "%d" are format
// strings for Format; the caller fills them.

#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <string>

class TRTLResource {
public:
  TRTLResource() = delete;

  // The language of the calling thread's texts: 1 is English, every other value German. Every thread
  // starts with 0, so a thread that chooses English changes no other thread's texts.
  static thread_local std::uint8_t CurrentLanguage;

  // The class constructor: start-up calls it after TTarvoFormatSettings::ClassCreate. It copies the
  // German and English conventions once and sets CurrentLanguage of the calling thread to 0.
  static void ClassCreate();

  // The conventions and texts below round out the class's interface: no call of this program reads
  // them (the window's texts are its own, app/Https.Main.Resource.h), only tests do.

  // Copies: of the English record when CurrentLanguage is 1, else of the German one.
  static TFormatSettings FormatSettings();
  static TFormatSettings FormatSettingsDE();
  static TFormatSettings FormatSettingsEN();

  static std::string SBitmap();
  static std::string SCSVFile();
  static std::string SCSVMindestensZweiZeilen();
  static std::string SDaten();
  static std::string SDeutsch();
  static std::string SDienstag();
  static std::string SDonnerstag();
  static std::string SDuplicateList();
  static std::string SEmf();
  static std::string SEnglisch();
  static std::string SErmaessigterSatz();
  static std::string SExcelTabsheet();
  static std::string SFehler();
  static std::string SFile();
  static std::string SFranzoesisch();
  static std::string SFreitag();
  static std::string SIndividuell();
  static std::string SInfos();
  static std::string SInternet();
  static std::string SInvalidChar();
  static std::string SInvalidDate();
  static std::string SInvalidDisplayText();
  static std::string SInvalidEnum();
  static std::string SInvalidEnumInt();
  static std::string SInvalidFloat();
  static std::string SJpeg();
  static std::string SKeine();
  static std::string SListIndexError();
  static std::string SMittwoch();
  static std::string SMontag();
  // The long name of month AMonth (1 is January) in the current language; raises ERangeError for a
  // month outside 1 to 12.
  static std::string SMonthName(std::int32_t AMonth);
  static std::string SNormalerSatz();
  static std::string SNoTempDir();
  static std::string SNoXMFile();
  static std::string SPasswortRichtlinienFehler();
  static std::string SPasswortZeichensatzFehler();
  static std::string SPDFFile();
  static std::string SPolling();
  static std::string SRarArchiv();
  static std::string SRichTextFormat();
  static std::string SSamstag();
  static std::string SSepaVersion25();
  static std::string SSepaVersion27();
  static std::string SSepaVersion30();
  static std::string SSonderzeichen();
  static std::string SSonntag();
  static std::string SSortedListError();
  static std::string STextFile();
  static std::string SUngueltigerBoolean();
  static std::string SUngueltigerDateInt();
  static std::string SUngueltigerMonthDay();
  static std::string SUngueltigerWeekInt();
  static std::string SUnknownType();
  static std::string SURL();
  static std::string SURLAngeben();
  static std::string SWmf();
  static std::string SWordDocument();
  static std::string SXMLDocument();
  static std::string SZeichensatz();
  static std::string SZipArchiv();
  static std::string SZuwenigFelderInZeile();
};
