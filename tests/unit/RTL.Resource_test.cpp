/*
 * Tests TRTLResource, whose static accessors return each fixed text in the language held by the
 * calling thread. Language 1 gives English and any other value gives German. CurrentLanguage
 * belongs to each thread and starts at 0, so a new thread begins in German whatever its creator
 * chose. The suite creates the format settings and then the resources once, before any test runs.
 * TScopedLanguage puts the previous language back at the end of each scope. The tests also cover
 * month names, the format settings that follow the language, and filling the texts as format
 * strings.
 */
#include "RTL/RTL.Resource.h"

#include "RTL/RTL.FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Name only labels failures; Accessor points at the static function under test, and English and
// German are the texts it must return.
struct TTextRow {
  const char* Name;
  std::string (*Accessor)();
  const char* English;
  const char* German;
};

// The table of texts as the product defines them, row by row.
const TTextRow cTexts[] = {
    {"SBitmap", &TRTLResource::SBitmap, "Bitmap", "Bitmap"},
    {"SCSVFile", &TRTLResource::SCSVFile, "CSV file", "CSV-Datei"},
    {"SCSVMindestensZweiZeilen", &TRTLResource::SCSVMindestensZweiZeilen,
     "The CSV-File must contain at least one definition- and one dataline.",
     "Die CSV-Datei muss mindestens eine Definitions- und eine Datenzeile beinhalten."},
    {"SDaten", &TRTLResource::SDaten, "Data", "Daten"},
    {"SDeutsch", &TRTLResource::SDeutsch, "German", "Deutsch"},
    {"SDienstag", &TRTLResource::SDienstag, "Tuesday", "Dienstag"},
    {"SDonnerstag", &TRTLResource::SDonnerstag, "Thursday", "Donnerstag"},
    {"SDuplicateList", &TRTLResource::SDuplicateList, "Duplicates are not allowed in this list!",
     "In der Liste sind Duplikate nicht erlaubt!"},
    {"SEmf", &TRTLResource::SEmf, "Emf picture", "Emf-Bild"},
    {"SEnglisch", &TRTLResource::SEnglisch, "English", "Englisch"},
    {"SErmaessigterSatz", &TRTLResource::SErmaessigterSatz, "reduced rate", "ermäßigter Satz"},
    {"SExcelTabsheet", &TRTLResource::SExcelTabsheet, "Microsoft Excel-Sheet", "Microsoft Excel-Arbeitsblatt"},
    {"SFehler", &TRTLResource::SFehler, "Error", "Fehler"},
    {"SFile", &TRTLResource::SFile, "File", "Datei"},
    {"SFranzoesisch", &TRTLResource::SFranzoesisch, "French", "Französisch"},
    {"SFreitag", &TRTLResource::SFreitag, "Friday", "Freitag"},
    {"SIndividuell", &TRTLResource::SIndividuell, "individual", "individuell"},
    {"SInfos", &TRTLResource::SInfos, "Infos", "Infos"},
    {"SInternet", &TRTLResource::SInternet, "Web site", "Internet"},
    {"SInvalidChar", &TRTLResource::SInvalidChar, "Invalid char [%s]!", "Ungültiges Zeichen [%s]!"},
    {"SInvalidDate", &TRTLResource::SInvalidDate, "[%s] is not a valid date!", "[%s] ist kein gültiges Datum!"},
    {"SInvalidDisplayText", &TRTLResource::SInvalidDisplayText, "Invalid display text [%s]!",
     "Ungültiger Anzeige-Text [%s]!"},
    {"SInvalidEnum", &TRTLResource::SInvalidEnum, "Invalid enumeration value [%s]!",
     "Ungültiger Aufzählungswert [%s]!"},
    {"SInvalidEnumInt", &TRTLResource::SInvalidEnumInt, "Invalid enumeration value [%d]!",
     "Ungültiger Aufzählungswert [%d]!"},
    {"SInvalidFloat", &TRTLResource::SInvalidFloat, "'%s' is not a valid floating point value",
     "'%s' ist kein gültiger Gleitkommawert"},
    {"SJpeg", &TRTLResource::SJpeg, "jpeg picture", "jpeg-Bild"},
    {"SKeine", &TRTLResource::SKeine, "none", "keine"},
    {"SListIndexError", &TRTLResource::SListIndexError, "List index out of bounds (%d!)",
     "Der Listenindex überschreitet das Maximum (%d!)"},
    {"SMittwoch", &TRTLResource::SMittwoch, "Wednesday", "Mittwoch"},
    {"SMontag", &TRTLResource::SMontag, "Monday", "Montag"},
    {"SNormalerSatz", &TRTLResource::SNormalerSatz, "normal rate", "normaler Satz"},
    {"SNoTempDir", &TRTLResource::SNoTempDir, "Could not find the temp directory!",
     "Konnte das temporäre Verzeichnis nicht ermitteln!"},
    {"SNoXMFile", &TRTLResource::SNoXMFile, "Could not find an .xml file in the commandline!",
     "Konnte keine XML-Datei in der Kommandozeile finden!"},
    {"SPasswortRichtlinienFehler", &TRTLResource::SPasswortRichtlinienFehler,
     "The password does not comply with the security guidelines.",
     "Das Passwort entspricht nicht den Sicherheitsrichtlinien."},
    {"SPasswortZeichensatzFehler", &TRTLResource::SPasswortZeichensatzFehler, "No character set is defined.",
     "Es ist kein Zeichensatz definiert."},
    {"SPDFFile", &TRTLResource::SPDFFile, "Adobe Acrobat file", "Adobe-Acrobat-Document"},
    {"SPolling", &TRTLResource::SPolling, "Polling", "Polling"},
    {"SRarArchiv", &TRTLResource::SRarArchiv, "Rar file", "Rar-Archiv"},
    {"SRichTextFormat", &TRTLResource::SRichTextFormat, "Rich text format", "Rich-Text-Format"},
    {"SSamstag", &TRTLResource::SSamstag, "Saturday", "Samstag"},
    {"SSepaVersion25", &TRTLResource::SSepaVersion25, "2.5 (pain.001.002.03)", "2.5 (pain.001.002.03)"},
    {"SSepaVersion27", &TRTLResource::SSepaVersion27, "2.7 (pain.001.003.03)", "2.7 (pain.001.003.03)"},
    {"SSepaVersion30", &TRTLResource::SSepaVersion30, "3.0 (pain.001.001.03)", "3.0 (pain.001.001.03)"},
    {"SSonderzeichen", &TRTLResource::SSonderzeichen, "Special character", "Sonderzeichen"},
    {"SSonntag", &TRTLResource::SSonntag, "Sunday", "Sonntag"},
    {"SSortedListError", &TRTLResource::SSortedListError, "This operation is not allowed on sorted lists!",
     "Diese Operation ist für sortierte Listen nicht zulässig!"},
    {"STextFile", &TRTLResource::STextFile, "Text file", "Textdatei"},
    {"SUngueltigerBoolean", &TRTLResource::SUngueltigerBoolean, "Invalid boolean [%s]!", "Ungültiger Boolean [%s]!"},
    {"SUngueltigerDateInt", &TRTLResource::SUngueltigerDateInt, "Invalid month [%s]", "Ungültiger DateInt [%s]"},
    {"SUngueltigerMonthDay", &TRTLResource::SUngueltigerMonthDay, "Invalid day [%s]", "Ungültiger Tag [%s]"},
    {"SUngueltigerWeekInt", &TRTLResource::SUngueltigerWeekInt, "Invalid week [%s]", "Ungültiger WeekInt [%s]"},
    {"SUnknownType", &TRTLResource::SUnknownType, "Invalid type", "Unbekannter Typ"},
    {"SURL", &TRTLResource::SURL, "URL", "URL"},
    {"SURLAngeben", &TRTLResource::SURLAngeben, "Please enter an URL.", "Geben Sie bitte eine URL an."},
    {"SWmf", &TRTLResource::SWmf, "Wmf picture", "Wmf-Bild"},
    {"SWordDocument", &TRTLResource::SWordDocument, "Microsoft Word document", "Microsoft Word-Dokument"},
    {"SXMLDocument", &TRTLResource::SXMLDocument, "XML file", "XML-Dokument"},
    {"SZeichensatz", &TRTLResource::SZeichensatz, "Character set", "Zeichensatz"},
    {"SZipArchiv", &TRTLResource::SZipArchiv, "Zip file", "Zip-Archiv"},
    {"SZuwenigFelderInZeile", &TRTLResource::SZuwenigFelderInZeile,
     "The line [%s] does not contain all necessary fields.", "Die Zeile [%s] beinhaltet nicht alle benötigten Felder."},
};

// Sets the calling thread's language for one scope; the thread keeps it otherwise for its life.
class TScopedLanguage {
public:
  // Saves the calling thread's language before replacing it. Because the value belongs to each
  // thread, the object must also be destroyed on that thread to restore the right one.
  explicit TScopedLanguage(std::uint8_t ALanguage) : FPrevious(TRTLResource::CurrentLanguage)
  {
    TRTLResource::CurrentLanguage = ALanguage;
  }
  ~TScopedLanguage() { TRTLResource::CurrentLanguage = FPrevious; }
  // Copying is deleted, so exactly one destructor restores the saved language.
  TScopedLanguage(const TScopedLanguage&) = delete;
  TScopedLanguage& operator=(const TScopedLanguage&) = delete;

private:
  std::uint8_t FPrevious;
};

class TRTLResourceTest : public testing::Test {
protected:
  // Runs once for the whole suite, creating the format settings before the resources.
  static void SetUpTestSuite()
  {
    TTarvoFormatSettings::ClassCreate();
    TRTLResource::ClassCreate();
  }
};

TEST_F(TRTLResourceTest, EveryTextInTheLanguageOfTheThread)
{
  // Pins the row count, so a row removed from the table fails here instead of silently shrinking
  // what is checked.
  ASSERT_EQ(std::size(cTexts), 60u);
  // 0, 2 and 255 must all give German, which shows that only the value 1 selects English.
  for (const std::uint8_t lLanguage : {0, 1, 2, 255}) {
    TScopedLanguage lScope(lLanguage);
    for (const TTextRow& lRow : cTexts)
      EXPECT_EQ(lRow.Accessor(), lLanguage == 1 ? lRow.English : lRow.German)
          << lRow.Name << " with CurrentLanguage " << int(lLanguage);
  }
}

TEST_F(TRTLResourceTest, AThreadStartsGermanAndKeepsItsOwnLanguage)
{
  TScopedLanguage lEnglish(1);
  std::string lOtherStart, lOtherChosen;
  std::uint8_t lOtherLanguage = 99;
  // The main thread is set to English here, yet the new thread must read 0 and German; its own
  // switch to 2, which still means German, must not reach the main thread.
  std::thread lOther([&] {
    lOtherLanguage = TRTLResource::CurrentLanguage;
    lOtherStart = TRTLResource::SFehler();
    TRTLResource::CurrentLanguage = 2;
    lOtherChosen = TRTLResource::SListIndexError();
  });
  lOther.join();
  EXPECT_EQ(lOtherLanguage, 0);
  EXPECT_EQ(lOtherStart, "Fehler");
  EXPECT_EQ(lOtherChosen, "Der Listenindex überschreitet das Maximum (%d!)");
  // The main thread still reads 1 after the other thread changed its own value.
  EXPECT_EQ(TRTLResource::CurrentLanguage, 1);
  EXPECT_EQ(TRTLResource::SFehler(), "Error");

  std::string lEnglishInThread;
  std::thread lChooser([&] {
    TRTLResource::CurrentLanguage = 1;
    lEnglishInThread = TRTLResource::SMonthName(3);
  });
  lChooser.join();
  // Switches the main thread to German after the other thread chose English, so the two month
  // names below must differ.
  TRTLResource::CurrentLanguage = 0;
  EXPECT_EQ(lEnglishInThread, "March");
  EXPECT_EQ(TRTLResource::SMonthName(3), "März");
}

TEST_F(TRTLResourceTest, MonthNamesFollowTheLanguage)
{
  TScopedLanguage lGerman(0);
  EXPECT_EQ(TRTLResource::SMonthName(3), "März");
  EXPECT_EQ(TRTLResource::SMonthName(1), "Januar");
  EXPECT_EQ(TRTLResource::SMonthName(12), "Dezember");
  TRTLResource::CurrentLanguage = 1;
  EXPECT_EQ(TRTLResource::SMonthName(3), "March");
  // Months run from 1 to 12; 0, 13 and negative values throw ERangeError instead of returning a
  // text.
  for (const std::int32_t lMonth : {0, 13, -1})
    EXPECT_THROW(TRTLResource::SMonthName(lMonth), ERangeError) << lMonth;
}

TEST_F(TRTLResourceTest, ConventionsOfTheLanguageAndOfEachLanguage)
{
  for (const std::uint8_t lLanguage : {0, 1, 2}) {
    TScopedLanguage lScope(lLanguage);
    // Only the language-dependent settings follow the thread, with a point separator for English
    // and a comma otherwise; the German and English variants stay fixed whatever the language.
    EXPECT_EQ(TRTLResource::FormatSettings().DecimalSeparator, lLanguage == 1 ? "." : ",");
    EXPECT_EQ(TRTLResource::FormatSettingsDE(), TTarvoFormatSettings::German);
    EXPECT_EQ(TRTLResource::FormatSettingsEN(), TTarvoFormatSettings::English);
  }
}

TEST_F(TRTLResourceTest, TextsFillAsFormatStrings)
{
  TScopedLanguage lGerman(0);
  // The German texts keep their %s and %d directives, so they fill like printf-style formats, with
  // the argument in place of the directive.
  EXPECT_EQ(TTarvoFormatSettings::FormatGerman(TRTLResource::SInvalidChar(), {"§"}), "Ungültiges Zeichen [§]!");
  EXPECT_EQ(TTarvoFormatSettings::FormatGerman(TRTLResource::SListIndexError(), {12}),
            "Der Listenindex überschreitet das Maximum (12!)");
  EXPECT_EQ(TTarvoFormatSettings::FormatLocal(TRTLResource::SInvalidEnumInt(), {-3}),
            "Ungültiger Aufzählungswert [-3]!");
  TRTLResource::CurrentLanguage = 1;
  // After switching to English, the English texts fill the same way; the comma in 1,5x shows that
  // a %s argument is copied as given.
  EXPECT_EQ(TTarvoFormatSettings::FormatEnglish(TRTLResource::SInvalidFloat(), {"1,5x"}),
            "'1,5x' is not a valid floating point value");
  EXPECT_EQ(TTarvoFormatSettings::FormatEnglish(TRTLResource::SListIndexError(), {7}), "List index out of bounds (7!)");
  // A text given where the directive wants a number is the caller's mistake, and says so.
  EXPECT_THROW(TTarvoFormatSettings::FormatEnglish(TRTLResource::SListIndexError(), {"7"}), EConvertError);
}

} // namespace
