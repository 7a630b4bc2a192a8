#pragma once
// Formatting conventions that are the same on every machine: English (United States), German
// (Germany), the culture-independent ones, and a local set that is German and does not follow the
// user's locale. Filled once at start-up from ICU's data and only read afterwards, so any thread may
// format with them.

#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"

#include <initializer_list>
#include <string>
#include <string_view>

class TTarvoFormatSettings {
public:
  TTarvoFormatSettings() = delete;

  static const TFormatSettings& English;
  static const TFormatSettings& German;
  static const TFormatSettings& Invariant; // no operation of the system reads it
  static const TFormatSettings& Local;     // a copy of German

  // The class constructor: start-up calls it before TRTLResource::ClassCreate, which copies from
  // it. It fills the records once; a later call changes nothing.
  static void ClassCreate();

  // These round out the class's interface: no call of this program formats with them, only tests do.
  // They are all that reaches Format and FloatToText (platform/rtl).
  static std::string FormatEnglish(std::string_view AFormat, std::initializer_list<TVarRec> AArgs);
  static std::string FormatGerman(std::string_view AFormat, std::initializer_list<TVarRec> AArgs);
  static std::string FormatLocal(std::string_view AFormat, std::initializer_list<TVarRec> AArgs);
};
