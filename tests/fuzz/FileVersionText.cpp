// TFileVersionRec's text conversion on any text: the text form of what was read reads back to an
// equal record with the same text, and a record is equal to itself and never greater than itself.

#include "tests/fuzz/FuzzSupport.h"

#include "RTL/RTL.Func.FileVersion.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  const TFileVersionRec lVersion = TFileVersionRec::FromString(FuzzText(AData, ASize));
  const std::string lText = lVersion.ToString();
  const TFileVersionRec lAgain = TFileVersionRec::FromString(lText);
  FuzzCheck(lAgain == lVersion && lAgain.ToString() == lText, "the text form does not read back to itself");
  FuzzCheck(lVersion == lVersion && !(lVersion > lVersion), "a version compares unequal to itself");
  return 0;
}
