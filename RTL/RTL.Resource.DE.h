/*
 * German texts of TRTLResource, chosen whenever the calling thread's CurrentLanguage is not 1.
 * Each constant needs a partner of the same name in RTLResourceEN, because every accessor names
 * both, and a name missing from either unit stops the build. The views point at string literals,
 * so they stay valid for the whole run.
 */
#pragma once
// The German texts of TRTLResource, one per accessor and named after it.

#include <string_view>

namespace RTLResourceDE {

// Same text as the English row; an edit here still changes only the German row.
inline constexpr std::string_view SBitmap = "Bitmap";
inline constexpr std::string_view SCSVFile = "CSV-Datei";
inline constexpr std::string_view SCSVMindestensZweiZeilen =
    "Die CSV-Datei muss mindestens eine Definitions- und eine Datenzeile beinhalten.";
inline constexpr std::string_view SDaten = "Daten";
inline constexpr std::string_view SDeutsch = "Deutsch";
inline constexpr std::string_view SDienstag = "Dienstag";
inline constexpr std::string_view SDonnerstag = "Donnerstag";
inline constexpr std::string_view SDuplicateList = "In der Liste sind Duplikate nicht erlaubt!";
inline constexpr std::string_view SEmf = "Emf-Bild";
inline constexpr std::string_view SEnglisch = "Englisch";
// These letters are not ASCII and may take more than one byte each in the narrow character set, so
// size() can exceed the letter count.
inline constexpr std::string_view SErmaessigterSatz = "ermäßigter Satz";
inline constexpr std::string_view SExcelTabsheet = "Microsoft Excel-Arbeitsblatt";
inline constexpr std::string_view SFehler = "Fehler";
inline constexpr std::string_view SFile = "Datei";
inline constexpr std::string_view SFranzoesisch = "Französisch";
inline constexpr std::string_view SFreitag = "Freitag";
inline constexpr std::string_view SIndividuell = "individuell";
inline constexpr std::string_view SInfos = "Infos";
inline constexpr std::string_view SInternet = "Internet";
// Keep each placeholder in step with the English row. The same arguments meet whichever row the
// thread's language selects, so a different count, order or kind would misformat.
inline constexpr std::string_view SInvalidChar = "Ungültiges Zeichen [%s]!";
inline constexpr std::string_view SInvalidDate = "[%s] ist kein gültiges Datum!";
inline constexpr std::string_view SInvalidDisplayText = "Ungültiger Anzeige-Text [%s]!";
inline constexpr std::string_view SInvalidEnum = "Ungültiger Aufzählungswert [%s]!";
// %d, not %s: this row takes an integer, unlike SInvalidEnum just above.
inline constexpr std::string_view SInvalidEnumInt = "Ungültiger Aufzählungswert [%d]!";
// The value sits in single quotes with no closing mark, unlike the bracketed texts around it.
inline constexpr std::string_view SInvalidFloat = "'%s' ist kein gültiger Gleitkommawert";
inline constexpr std::string_view SJpeg = "jpeg-Bild";
inline constexpr std::string_view SKeine = "keine";
// One integer placeholder, with the mark inside the parentheses.
inline constexpr std::string_view SListIndexError = "Der Listenindex überschreitet das Maximum (%d!)";
inline constexpr std::string_view SMittwoch = "Mittwoch";
inline constexpr std::string_view SMontag = "Montag";
inline constexpr std::string_view SNormalerSatz = "normaler Satz";
inline constexpr std::string_view SNoTempDir = "Konnte das temporäre Verzeichnis nicht ermitteln!";
inline constexpr std::string_view SNoXMFile = "Konnte keine XML-Datei in der Kommandozeile finden!";
inline constexpr std::string_view SPasswortRichtlinienFehler =
    "Das Passwort entspricht nicht den Sicherheitsrichtlinien.";
inline constexpr std::string_view SPasswortZeichensatzFehler = "Es ist kein Zeichensatz definiert.";
inline constexpr std::string_view SPDFFile = "Adobe-Acrobat-Document";
inline constexpr std::string_view SPolling = "Polling";
inline constexpr std::string_view SRarArchiv = "Rar-Archiv";
inline constexpr std::string_view SRichTextFormat = "Rich-Text-Format";
inline constexpr std::string_view SSamstag = "Samstag";
// The three version labels are the same in both units; only the accessor's choice of row differs.
inline constexpr std::string_view SSepaVersion25 = "2.5 (pain.001.002.03)";
inline constexpr std::string_view SSepaVersion27 = "2.7 (pain.001.003.03)";
inline constexpr std::string_view SSepaVersion30 = "3.0 (pain.001.001.03)";
inline constexpr std::string_view SSonderzeichen = "Sonderzeichen";
inline constexpr std::string_view SSonntag = "Sonntag";
inline constexpr std::string_view SSortedListError = "Diese Operation ist für sortierte Listen nicht zulässig!";
inline constexpr std::string_view STextFile = "Textdatei";
// One %s for the rejected value, as in the three rows that follow.
inline constexpr std::string_view SUngueltigerBoolean = "Ungültiger Boolean [%s]!";
inline constexpr std::string_view SUngueltigerDateInt = "Ungültiger DateInt [%s]";
inline constexpr std::string_view SUngueltigerMonthDay = "Ungültiger Tag [%s]";
inline constexpr std::string_view SUngueltigerWeekInt = "Ungültiger WeekInt [%s]";
inline constexpr std::string_view SUnknownType = "Unbekannter Typ";
inline constexpr std::string_view SURL = "URL";
inline constexpr std::string_view SURLAngeben = "Geben Sie bitte eine URL an.";
inline constexpr std::string_view SWmf = "Wmf-Bild";
inline constexpr std::string_view SWordDocument = "Microsoft Word-Dokument";
inline constexpr std::string_view SXMLDocument = "XML-Dokument";
inline constexpr std::string_view SZeichensatz = "Zeichensatz";
inline constexpr std::string_view SZipArchiv = "Zip-Archiv";
// One %s, for the line's text.
inline constexpr std::string_view SZuwenigFelderInZeile = "Die Zeile [%s] beinhaltet nicht alle benötigten Felder.";

} // namespace RTLResourceDE
