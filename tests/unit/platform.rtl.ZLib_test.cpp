/*
 * Round-trips a run of repeated text through Compressed and an inflate stream from
 * NewInflateStream, once for each of the three windowBits forms. It also checks that a windowBits
 * value zlib does not take yields no stream.
 */
#include "platform/rtl/ZLib.h"

#include "tests/support/Compressed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class InflateStreamWindowBits : public testing::TestWithParam<int> {};

// 15 a zlib stream, 16 + 15 gzip, -15 raw deflate.
TEST_P(InflateStreamWindowBits, InflatesWhatTheSameWindowBitsDeflated)
{
  const std::string lText(10000, 'v');
  std::string lDeflated = Compressed(lText, GetParam());
  const TInflateStream lStream = NewInflateStream(GetParam());
  ASSERT_TRUE(lStream);
  // The buffer holds one byte more than the text, so output longer than expected shows as a
  // mismatch instead of being cut off at the buffer's end.
  std::string lResult(lText.size() + 1, '\0');
  lStream->next_in = reinterpret_cast<Bytef*>(lDeflated.data());
  lStream->avail_in = static_cast<uInt>(lDeflated.size());
  lStream->next_out = reinterpret_cast<Bytef*>(lResult.data());
  lStream->avail_out = static_cast<uInt>(lResult.size());
  EXPECT_EQ(inflate(lStream.get(), Z_FINISH), Z_STREAM_END);
  // total_out is the number of bytes inflate wrote, so trimming to it drops the spare byte.
  lResult.resize(lStream->total_out);
  EXPECT_EQ(lResult, lText);
}

INSTANTIATE_TEST_SUITE_P(Formats, InflateStreamWindowBits, testing::Values(15, 16 + 15, -15));

TEST(InflateStream, WindowBitsThatZlibDoesNotTakeGiveNoStream)
{
  // Here the returned handle tests false, unlike the valid values, where ASSERT_TRUE holds.
  EXPECT_FALSE(NewInflateStream(3));
}

} // namespace
