/*
 * Tests TTarvoFormatSettings: the format records built once by ClassCreate, and the Format
 * functions that use them. The Local record must match German whatever locale the process runs in.
 * TScopedProcessLocale switches the environment variables, the C library locale and ICU's default
 * for one scope, and its destructor restores the variables and ICU's default.
 */
#include "RTL/RTL.FormatSettings.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Puts the process into another locale for one scope: the environment, the C library and ICU's
// default locale, everything a locale-following routine could take its conventions from.
class TScopedProcessLocale {
public:
  // ICU's default is saved in the initializer list, before the body changes it.
  explicit TScopedProcessLocale(const char* AName) : FIcuDefault(icu::Locale::getDefault())
  {
    for (const char* lVariable : {"LANG", "LC_ALL"}) {
      const char* lOld = std::getenv(lVariable);
      // Each old value, or its absence, is kept so the destructor can restore it or unset the
      // variable. The name gets ".UTF-8" appended, e.g. "fr_FR" becomes "fr_FR.UTF-8".
      FEnvironment.push_back({lVariable, lOld ? std::optional<std::string>(lOld) : std::nullopt});
      setenv(lVariable, (std::string(AName) + ".UTF-8").c_str(), 1);
    }
    // The C library may not have the locale installed; ICU takes it regardless.
    std::setlocale(LC_ALL, "");
    UErrorCode lStatus = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(AName), lStatus);
  }
  ~TScopedProcessLocale()
  {
    for (const auto& [lVariable, lOld] : FEnvironment) {
      if (lOld)
        setenv(lVariable, lOld->c_str(), 1);
      else
        unsetenv(lVariable);
    }
    // The C library goes back to "C", the locale every C program starts in, rather than to
    // whatever was set before.
    std::setlocale(LC_ALL, "C");
    UErrorCode lStatus = U_ZERO_ERROR;
    icu::Locale::setDefault(FIcuDefault, lStatus);
  }
  // Copying is deleted, so the restore runs only once.
  TScopedProcessLocale(const TScopedProcessLocale&) = delete;
  TScopedProcessLocale& operator=(const TScopedProcessLocale&) = delete;

private:
  icu::Locale FIcuDefault;
  std::vector<std::pair<const char*, std::optional<std::string>>> FEnvironment;
};

class TTarvoFormatSettingsTest : public testing::Test {
protected:
  // The records are created once for the whole suite, before any test reads them.
  static void SetUpTestSuite() { TTarvoFormatSettings::ClassCreate(); }
};

TEST_F(TTarvoFormatSettingsTest, RecordsFromTheNamedLocales)
{
  EXPECT_EQ(TTarvoFormatSettings::English, TFormatSettings::Create("en_US"));
  EXPECT_EQ(TTarvoFormatSettings::German, TFormatSettings::Create("de_DE"));
  EXPECT_EQ(TTarvoFormatSettings::Invariant, TFormatSettings::Invariant());
  // Local equals German in value but is a separate object, as the next line checks.
  EXPECT_EQ(TTarvoFormatSettings::Local, TTarvoFormatSettings::German);
  EXPECT_NE(&TTarvoFormatSettings::Local, &TTarvoFormatSettings::German);
}

TEST_F(TTarvoFormatSettingsTest, NumbersWithDecimalsAndThousands)
{
  // %n gives two decimals with thousands separators: 1234567.891 becomes "1.234.567,89".
  EXPECT_EQ(TTarvoFormatSettings::FormatGerman("%n", {1234567.891}), "1.234.567,89");
  EXPECT_EQ(TTarvoFormatSettings::FormatEnglish("%n", {1234567.891}), "1,234,567.89");
  EXPECT_EQ(TTarvoFormatSettings::FormatGerman("%.3f", {-3.14159}), "-3,142");
  EXPECT_EQ(TTarvoFormatSettings::FormatEnglish("%.3f", {-3.14159}), "-3.142");
  EXPECT_EQ(TTarvoFormatSettings::FormatGerman("%g", {0.5}), "0,5");
  // %e gives fifteen significant digits and a signed three-digit exponent.
  EXPECT_EQ(TTarvoFormatSettings::FormatEnglish("%e", {1234.5}), "1.23450000000000E+003");
}

TEST_F(TTarvoFormatSettingsTest, Currency)
{
  EXPECT_EQ(TTarvoFormatSettings::FormatGerman("%m", {1234.5}), "1.234,50 €");
  EXPECT_EQ(TTarvoFormatSettings::FormatGerman("%m", {-1234.5}), "-1.234,50 €");
  EXPECT_EQ(TTarvoFormatSettings::FormatEnglish("%m", {1234.5}), "$1,234.50");
  EXPECT_EQ(TTarvoFormatSettings::FormatEnglish("%m", {-1234.5}), "-$1,234.50");
}

TEST_F(TTarvoFormatSettingsTest, LocalIsGermanWhateverTheProcessLocale)
{
  for (const char* lLocale : {"en_US", "fr_FR", "C"}) {
    TScopedProcessLocale lScope(lLocale);
    EXPECT_EQ(TFormatSettings::Create("de_DE"), TTarvoFormatSettings::German) << lLocale;
    // Each directive follows the German record: 2.25 with %.1f gives "2,3", and %d and %s are
    // unaffected.
    EXPECT_EQ(TTarvoFormatSettings::FormatLocal("%n|%m|%.1f|%d|%s", {1234.5, -0.5, 2.25, 7, "März"}),
              "1.234,50|-0,50 €|2,3|7|März")
        << lLocale;
    // This line compares against FormatGerman directly, so the rounding of 99.995 needs no fixed
    // text here.
    EXPECT_EQ(TTarvoFormatSettings::FormatLocal("%m %8.2n", {99.995, 1e6}),
              TTarvoFormatSettings::FormatGerman("%m %8.2n", {99.995, 1e6}))
        << lLocale;
    EXPECT_EQ(TTarvoFormatSettings::FormatEnglish("%.2f", {2.5}), "2.50") << lLocale;
  }
}

TEST_F(TTarvoFormatSettingsTest, BadDirectivesRaiseTheFormatError)
{
  // An unknown directive, a missing argument and a string argument for %m each raise
  // EConvertError.
  EXPECT_THROW(TTarvoFormatSettings::FormatGerman("%y", {1}), EConvertError);
  EXPECT_THROW(TTarvoFormatSettings::FormatEnglish("%d %d", {1}), EConvertError);
  EXPECT_THROW(TTarvoFormatSettings::FormatLocal("%m", {"12,50"}), EConvertError);
}

} // namespace
