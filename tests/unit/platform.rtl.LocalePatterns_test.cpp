/*
 * Tests three converters of locale pattern strings. CurrencyLayoutOfPattern gives a
 * TCurrencyLayout pair of numbers for a currency pattern. SeparatorOfPattern takes the text
 * between the first two fields, or else a caller's fallback. DateTimePatternToFormat rewrites a
 * date or time pattern in the letters of the library's format strings, given the record's date and
 * time separators. Each test loops over a table and streams the pattern on failure.
 */
#include "platform/rtl/LocalePatterns.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalePatterns, CurrencyPatternsGiveTheLayoutNumbers)
{
  struct TCase {
    const char* Pattern;
    TCurrencyLayout Expected;
  };
  // EXPECT_EQ compares whole TCurrencyLayout values, so both numbers of each pair must match.
  const TCase lCases[] = {
      {"¤#,##0.00", {0, 1}},                         // en-US
      {"#,##0.00\u00A0¤", {3, 8}},                   // de-DE, with a no-break space
      {"¤\u00A0#,##0.00;¤\u00A0-#,##0.00", {2, 12}}, // nl-NL
      {"¤#,##0.00;(¤#,##0.00)", {0, 0}},             // accounting style
      {"#,##0.00 ¤;(#,##0.00 ¤)", {3, 15}},
      {"#,##0.00¤", {1, 5}},
      {"¤¤ #,##0.00", {2, 9}}, // the international sign
      {"¤#,##0.00;¤-#,##0.00", {0, 2}},
      {"'a;b' ¤#,##0.00", {0, 1}}, // quoted text, with a semicolon, counts for nothing
      {"#,##0.00 ¤;#,##0.00- ¤", {3, 13}},
      {"¤ +#,##0.00;¤ #,##0.00 (neg)", {2, 9}}, // shapes outside the tables fall back
  };
  for (const TCase& lCase : lCases)
    EXPECT_EQ(CurrencyLayoutOfPattern(lCase.Pattern), lCase.Expected) << lCase.Pattern;
}

TEST(LocalePatterns, SeparatorIsTheFirstBetweenTwoFields)
{
  struct TCase {
    const char* Pattern;
    const char* Expected;
  };
  // The separator may be a character beyond ASCII ("年") or quoted text ("'h'" gives "h"). The
  // fallback "?" comes back when there is no second field ("EEEE", "'le' d") or no pattern at all.
  const TCase lCases[] = {
      {"dd.MM.yy", "."},   {"M/d/yy", "/"},    {"y-MM-dd", "-"}, {"HH:mm", ":"}, {"d. MMMM y", "."},
      {"y年M月d日", "年"}, {"HH 'h' mm", "h"}, {"EEEE", "?"},    {"", "?"},      {"'le' d", "?"},
  };
  for (const TCase& lCase : lCases)
    EXPECT_EQ(SeparatorOfPattern(lCase.Pattern, "?"), lCase.Expected) << lCase.Pattern;
}

TEST(LocalePatterns, DateAndTimePatternsInTheLibrarysLetters)
{
  struct TCase {
    const char* Pattern;
    const char* DateSeparator;
    const char* TimeSeparator;
    const char* Expected;
  };
  // The rows show the mapping. y becomes yyyy, E runs become d runs, minutes mm become nn, a
  // becomes AMPM, and SSS becomes zzz. HH becomes hh, and zone letters and the era G are dropped
  // with the blank before them. Quoted text moves from single to double quotes, with '' as one
  // apostrophe, and a literal double quote goes into single quotes.
  const TCase lCases[] = {
      {"M/d/yy", "/", ":", "M/d/yyyy"},
      {"dd.MM.yy", ".", ":", "dd.MM.yyyy"},
      {"EEEE, MMMM d, y", "/", ":", "dddd, MMMM d, yyyy"},
      {"EEEE, d. MMMM y", ".", ":", "dddd, d. MMMM yyyy"},
      {"EEE, MMM d", "/", ":", "ddd, MMM d"},
      {"h:mm\u202Fa", "/", ":", "h:nn AMPM"},
      {"HH:mm:ss.SSS", "/", ":", "hh:nn:ss.zzz"},
      {"h:mm:ss a zzzz", "/", ":", "h:nn:ss AMPM"},
      {"d 'de' MMMM 'de' y", "/", ":", "d \"de\" MMMM \"de\" yyyy"},
      {"'o''clock' h", "/", ":", "\"o'clock\" h"},
      // "/" and ":" mean the record's separators to the library, so other ones stand quoted.
      {"y/MM/dd", "-", ":", "yyyy\"/\"MM\"/\"dd"},
      {"HH:mm", "/", ".", "hh\":\"nn"},
      {"d\"M", "/", ":", "d'\"'M"},
      {"G y", "/", ":", "yyyy"},
  };
  for (const TCase& lCase : lCases)
    EXPECT_EQ(DateTimePatternToFormat(lCase.Pattern, lCase.DateSeparator, lCase.TimeSeparator), lCase.Expected)
        << lCase.Pattern;
}

} // namespace
