/*
 * English texts of TRTLResource, chosen only when the calling thread's CurrentLanguage is 1. The
 * constants pair with RTLResourceDE by name alone, and the names stay German because the accessor
 * macro looks up one name in both namespaces. Renaming a constant here means renaming it in the
 * German unit and in TRTLResource too.
 */
#pragma once
// The English texts of TRTLResource, one per accessor and named after it.

#include <string_view>

namespace RTLResourceEN {

// Identical to the German row, as are SInfos, SPolling, SURL and the three version labels.
inline constexpr std::string_view SBitmap = "Bitmap";
inline constexpr std::string_view SCSVFile = "CSV file";
inline constexpr std::string_view SCSVMindestensZweiZeilen =
    "The CSV-File must contain at least one definition- and one dataline.";
inline constexpr std::string_view SDaten = "Data";
inline constexpr std::string_view SDeutsch = "German";
inline constexpr std::string_view SDienstag = "Tuesday";
inline constexpr std::string_view SDonnerstag = "Thursday";
inline constexpr std::string_view SDuplicateList = "Duplicates are not allowed in this list!";
inline constexpr std::string_view SEmf = "Emf picture";
inline constexpr std::string_view SEnglisch = "English";
inline constexpr std::string_view SErmaessigterSatz = "reduced rate";
inline constexpr std::string_view SExcelTabsheet = "Microsoft Excel-Sheet";
inline constexpr std::string_view SFehler = "Error";
inline constexpr std::string_view SFile = "File";
inline constexpr std::string_view SFranzoesisch = "French";
inline constexpr std::string_view SFreitag = "Friday";
inline constexpr std::string_view SIndividuell = "individual";
inline constexpr std::string_view SInfos = "Infos";
// The rows need not translate each other word for word; only the constant names must match.
inline constexpr std::string_view SInternet = "Web site";
// The same placeholder as the German row: one %s, in brackets.
inline constexpr std::string_view SInvalidChar = "Invalid char [%s]!";
inline constexpr std::string_view SInvalidDate = "[%s] is not a valid date!";
inline constexpr std::string_view SInvalidDisplayText = "Invalid display text [%s]!";
inline constexpr std::string_view SInvalidEnum = "Invalid enumeration value [%s]!";
// One integer placeholder; the caller's integer argument fits whichever language is active.
inline constexpr std::string_view SInvalidEnumInt = "Invalid enumeration value [%d]!";
// The quotes and the missing final mark match the German row.
inline constexpr std::string_view SInvalidFloat = "'%s' is not a valid floating point value";
inline constexpr std::string_view SJpeg = "jpeg picture";
inline constexpr std::string_view SKeine = "none";
// The index goes into %d, with the mark inside the parentheses in both units.
inline constexpr std::string_view SListIndexError = "List index out of bounds (%d!)";
inline constexpr std::string_view SMittwoch = "Wednesday";
inline constexpr std::string_view SMontag = "Monday";
inline constexpr std::string_view SNormalerSatz = "normal rate";
inline constexpr std::string_view SNoTempDir = "Could not find the temp directory!";
inline constexpr std::string_view SNoXMFile = "Could not find an .xml file in the commandline!";
inline constexpr std::string_view SPasswortRichtlinienFehler =
    "The password does not comply with the security guidelines.";
inline constexpr std::string_view SPasswortZeichensatzFehler = "No character set is defined.";
inline constexpr std::string_view SPDFFile = "Adobe Acrobat file";
inline constexpr std::string_view SPolling = "Polling";
inline constexpr std::string_view SRarArchiv = "Rar file";
inline constexpr std::string_view SRichTextFormat = "Rich text format";
inline constexpr std::string_view SSamstag = "Saturday";
// Unchanged from the German unit.
inline constexpr std::string_view SSepaVersion25 = "2.5 (pain.001.002.03)";
inline constexpr std::string_view SSepaVersion27 = "2.7 (pain.001.003.03)";
inline constexpr std::string_view SSepaVersion30 = "3.0 (pain.001.001.03)";
inline constexpr std::string_view SSonderzeichen = "Special character";
inline constexpr std::string_view SSonntag = "Sunday";
inline constexpr std::string_view SSortedListError = "This operation is not allowed on sorted lists!";
inline constexpr std::string_view STextFile = "Text file";
// Each of these four rows takes one %s for the value the caller rejects.
inline constexpr std::string_view SUngueltigerBoolean = "Invalid boolean [%s]!";
inline constexpr std::string_view SUngueltigerDateInt = "Invalid month [%s]";
inline constexpr std::string_view SUngueltigerMonthDay = "Invalid day [%s]";
inline constexpr std::string_view SUngueltigerWeekInt = "Invalid week [%s]";
inline constexpr std::string_view SUnknownType = "Invalid type";
inline constexpr std::string_view SURL = "URL";
inline constexpr std::string_view SURLAngeben = "Please enter an URL.";
inline constexpr std::string_view SWmf = "Wmf picture";
inline constexpr std::string_view SWordDocument = "Microsoft Word document";
inline constexpr std::string_view SXMLDocument = "XML file";
inline constexpr std::string_view SZeichensatz = "Character set";
inline constexpr std::string_view SZipArchiv = "Zip file";
// One %s, for the line's text.
inline constexpr std::string_view SZuwenigFelderInZeile = "The line [%s] does not contain all necessary fields.";

} // namespace RTLResourceEN
