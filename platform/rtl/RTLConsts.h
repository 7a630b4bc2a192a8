#pragma once
// Texts of the run-time library's own errors (platform/rtl), in German like every text the window shows.

#include <string>
#include <string_view>

// ERangeError: a value outside the range its type allows.
inline constexpr std::string_view SRangeError = "Fehler bei Bereichsprüfung";

// EConvertError of an assignment that the target cannot take: "<source> kann nicht zu <target>
// zugewiesen werden", with "nil" for a missing source.
std::string AssignErrorText(std::string_view ASourceClassName, std::string_view ATargetClassName);
