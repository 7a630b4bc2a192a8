// CompareVersion on any two texts (the input cut at its first line feed): the answer is -1, 0 or 1,
// swapping the texts negates it, and every text equals itself.

#include "tests/fuzz/FuzzSupport.h"

#include "RTL/RTL.Func.System.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  const std::string lInput = FuzzText(AData, ASize);
  const std::size_t lCut = lInput.find('\n');
  const std::string lVersion1 = lInput.substr(0, lCut);
  const std::string lVersion2 = lCut == std::string::npos ? std::string() : lInput.substr(lCut + 1);
  const int lForward = TSystemFunc::CompareVersion(lVersion1, lVersion2);
  const int lBackward = TSystemFunc::CompareVersion(lVersion2, lVersion1);
  FuzzCheck(lForward >= -1 && lForward <= 1, "an answer other than -1, 0 or 1");
  FuzzCheck(lForward == -lBackward, "swapping the versions does not negate the answer");
  FuzzCheck(TSystemFunc::CompareVersion(lVersion1, lVersion1) == 0, "a version differs from itself");
  return 0;
}
