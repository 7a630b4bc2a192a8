/*
 * Derives the channel keys from a date: GetDatedKeyText puts the year, month and day into the pass
 * phrase template, and GetRemObjectsKeyOf hashes that text with SHA-1 after converting it to
 * Windows-1252. The other three functions only choose the date, either from a given instant or
 * from the current UTC date, ADays back.
 */
#include "ORM/RTL.Func.RemObjects.Key.h"

#include "RTL/RTL.Func.Date.h"
#include "platform/remobjects/ROHash_SHA1.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"

#include <algorithm>

namespace {

const std::string cPassPhraseTemplate = "Ein Fuchs tanzt bei Nacht heiter ";

// The decimal digits are widened one by one to UTF-16. An index past the end clamps to the size,
// so the number is then appended.
void InsertNumber(std::u16string& AText, std::size_t AIndex, unsigned ANumber)
{
  const std::string lDigits = std::to_string(ANumber);
  AText.insert(std::min(AIndex, AText.size()), std::u16string(lDigits.begin(), lDigits.end()));
}

} // namespace

std::string GetDatedKeyText(const std::string& ATemplate, TDateTime ADate)
{
  std::uint16_t lYear = 0, lMonth = 0, lDay = 0;
  DecodeDate(ADate, lYear, lMonth, lDay);
  // Each index counts in the text the previous insertion produced.
  std::u16string lText = Utf8ToUtf16(ATemplate);
  // For 2024-03-07 the parts "2024", "3" and "7" go in. The four year digits move the month's
  // index 11 four characters nearer the template's start.
  InsertNumber(lText, 3, lYear);
  InsertNumber(lText, 11, lMonth);
  InsertNumber(lText, 27, lDay);
  return Utf16ToUtf8(lText);
}

std::string GetRemObjectsKeyOf(TDateTime ADate)
{
  // The pass phrase is ASCII; Utf8ToWin1252 would turn a character outside Windows-1252 into '?'.
  return TROHash_SHA1::CalcString(Utf8ToWin1252(GetDatedKeyText(cPassPhraseTemplate, ADate)));
}

std::string GetRemObjectsKeyAt(std::chrono::system_clock::time_point AInstant, std::int32_t ADays)
{
  return GetRemObjectsKeyOf(GetUtcDateDaysBackAt(AInstant, ADays));
}

std::string GetRemObjectsSendKey(std::int32_t ADays)
{
  return GetRemObjectsKeyOf(GetUtcDateDaysBack(ADays));
}

std::string GetRemObjectsRecvKey(std::int32_t ADays)
{
  return GetRemObjectsKeyOf(GetUtcDateDaysBack(ADays));
}
