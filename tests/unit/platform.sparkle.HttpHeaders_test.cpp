/*
 * Checks that THttpHeaders matches names regardless of case and joins repeated values with a comma
 * and no space. It also checks that SetValue replaces a header in place while keeping the spelling
 * it was first added with.
 */
#include "platform/sparkle/HttpHeaders.h"

#include <gtest/gtest.h>

namespace {

TEST(THttpHeaders, NamesMatchWithoutRegardToCase)
{
  THttpHeaders lHeaders;
  lHeaders.SetValue("Tarvo-Encryption", "abc");
  EXPECT_EQ(lHeaders.Get("tarvo-encryption"), "abc");
  EXPECT_EQ(lHeaders.Get("TARVO-ENCRYPTION"), "abc");
  EXPECT_TRUE(lHeaders.Exists("tarvo-Encryption"));
  EXPECT_EQ(lHeaders.Get("Missing"), "");
  EXPECT_FALSE(lHeaders.Exists("Missing"));
}

TEST(THttpHeaders, AddValueJoinsWithCommaSetValueReplacesBothKeepingPlace)
{
  THttpHeaders lHeaders;
  lHeaders.AddValue("Accept", "a");
  lHeaders.AddValue("X-Marker", "one");
  lHeaders.AddValue("x-marker", "two");
  EXPECT_EQ(lHeaders.Get("X-Marker"), "one,two");
  lHeaders.SetValue("ACCEPT", "b");
  ASSERT_EQ(lHeaders.Count(), 2u);
  // SetValue was called with ACCEPT, yet the entry keeps the spelling and first position it was
  // added with.
  EXPECT_EQ(lHeaders.AllHeaders()[0], std::make_pair(std::string("Accept"), std::string("b")));
  lHeaders.Remove("accept");
  EXPECT_EQ(lHeaders.Count(), 1u);
  EXPECT_FALSE(lHeaders.Exists("Accept"));
}

} // namespace
