#include "platform/remobjects/ROHash_SHA1.h"

#include <gtest/gtest.h>

namespace {

// Expected digests from sha1sum.
TEST(TROHash_SHA1, CalcStringGivesUpperCaseHex)
{
  const struct {
    TBytes Text;
    const char* Digest;
  } lCases[] = {
      {{}, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {{'a', 'b', 'c'}, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {{0x80, 0xFF}, "6290103200631075988AA3566D8D8922599F8B6D"},
  };
  for (const auto& lCase : lCases)
    EXPECT_EQ(TROHash_SHA1::CalcString(lCase.Text), lCase.Digest);
}

} // namespace
