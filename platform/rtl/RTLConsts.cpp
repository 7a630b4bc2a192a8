/*
 * Builds the German text of a failed assignment by putting both class names into fixed words.
 */
#include "platform/rtl/RTLConsts.h"

std::string AssignErrorText(std::string_view ASourceClassName, std::string_view ATargetClassName)
{
  std::string lText(ASourceClassName);
  lText += " kann nicht zu ";
  lText += ATargetClassName;
  lText += " zugewiesen werden";
  return lText;
}
