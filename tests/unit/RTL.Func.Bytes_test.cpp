/*
 * Tests StreamToBytes and BufferToBytes. The result always holds exactly Size() bytes, even when
 * the stream's array is larger. It is a separate copy when the stream lives on, and it takes over
 * the stream's array when the stream is passed as an rvalue, leaving the stream empty.
 */
#include "RTL/RTL.Func.Bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(StreamToBytes, EmptyStreamGivesEmptyArray)
{
  TBytesStream lStream;
  EXPECT_TRUE(StreamToBytes(lStream).empty());
}

TEST(StreamToBytes, ArrayLongerThanSizeGivesExactlySizeBytes)
{
  TBytesStream lStream;
  const std::uint8_t lData[] = {1, 2, 3, 4, 5};
  lStream.WriteBuffer(lData, sizeof lData);
  // The five bytes make the stream grow its array past its size, so the test can show the result
  // is cut to size.
  ASSERT_GT(lStream.Bytes().size(), sizeof lData) << "the stream should have grown its array in steps";
  EXPECT_EQ(StreamToBytes(lStream), TBytes(std::begin(lData), std::end(lData)));
}

TEST(StreamToBytes, StreamOverAnArrayGivesThatArray)
{
  const TBytes lData = {9, 8, 7};
  TBytesStream lStream(lData);
  EXPECT_EQ(StreamToBytes(lStream), lData);
}

TEST(StreamToBytes, ResultOutlivesTheStream)
{
  TBytes lResult;
  {
    TBytesStream lStream(TBytes{4, 5, 6});
    lResult = StreamToBytes(lStream);
  }
  EXPECT_EQ(lResult, (TBytes{4, 5, 6}));
}

TEST(StreamToBytes, StreamAboutToBeFreedHandsOverItsArrayCutToSize)
{
  TBytesStream lStream;
  const std::uint8_t lData[] = {1, 2, 3, 4, 5};
  lStream.WriteBuffer(lData, sizeof lData);
  const std::uint8_t* lArray = lStream.Memory();
  const TBytes lResult = StreamToBytes(std::move(lStream));
  EXPECT_EQ(lResult, TBytes(std::begin(lData), std::end(lData)));
  // Equal data pointers show the array was handed over rather than copied.
  EXPECT_EQ(lResult.data(), lArray) << "the array was copied";
  // After the handover the moved-from stream has size 0 and no array.
  EXPECT_EQ(lStream.Size(), 0);
  EXPECT_TRUE(lStream.Bytes().empty());
}

TEST(BufferToBytes, CopiesCountBytes)
{
  const char lText[] = "abcdef";
  EXPECT_EQ(BufferToBytes(lText, 3), (TBytes{'a', 'b', 'c'}));
}

TEST(BufferToBytes, ZeroCountReadsNothing)
{
  // A null buffer is accepted when the count is 0.
  EXPECT_TRUE(BufferToBytes(nullptr, 0).empty());
}

} // namespace
