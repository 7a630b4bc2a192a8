#include "platform/rtl/HeaderList.h"

#include <gtest/gtest.h>

namespace {

// As a peer may send them: names in any case, a name twice, a header with an empty value.
const THeaderList cReceived{
    {"Content-Type", "text/plain"}, {"Via", "1.1 a"}, {"X-Empty", ""}, {"VIA", "1.1 b"}, {"via", ""},
    {"Content-Encoding", "gzip"}};

struct THeaderCase {
  const char* Name;
  bool Found;
  const char* First;
  const char* Combined;
};

void PrintTo(const THeaderCase& ACase, std::ostream* AStream)
{
  *AStream << '"' << ACase.Name << '"';
}

class HeaderLookup : public testing::TestWithParam<THeaderCase> {};

TEST_P(HeaderLookup, FindsByNameWithoutRegardToCase)
{
  const auto lHeader = FindHeader(cReceived, GetParam().Name);
  EXPECT_EQ(lHeader != cReceived.end(), GetParam().Found);
  EXPECT_EQ(HeaderValue(cReceived, GetParam().Name), GetParam().First);
  EXPECT_EQ(CombinedHeaderValue(cReceived, GetParam().Name), GetParam().Combined);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HeaderLookup,
    testing::Values(THeaderCase{"content-type", true, "text/plain", "text/plain"},
                    THeaderCase{"CONTENT-ENCODING", true, "gzip", "gzip"},
                    // The first of a repeated name; combined, every value in order, empty ones included.
                    THeaderCase{"via", true, "1.1 a", "1.1 a,1.1 b,"},
                    // Present with an empty value, which FindHeader tells from a missing header.
                    THeaderCase{"x-empty", true, "", ""}, THeaderCase{"Accept", false, "", ""},
                    THeaderCase{"", false, "", ""},
                    // A name matches whole: no prefix, no blanks.
                    THeaderCase{"Content", false, "", ""}, THeaderCase{"Content-Type ", false, "", ""}));

TEST(HeaderLookup, FirstMatchIsTheFirstInOrder)
{
  const auto lHeader = FindHeader(cReceived, "VIA");
  ASSERT_NE(lHeader, cReceived.end());
  EXPECT_EQ(lHeader - cReceived.begin(), 1);
  EXPECT_EQ(lHeader->first, "Via");
}

TEST(HeaderLookup, EmptyListHoldsNothing)
{
  const THeaderList lNone;
  EXPECT_EQ(FindHeader(lNone, "Via"), lNone.end());
  EXPECT_EQ(HeaderValue(lNone, "Via"), "");
  EXPECT_EQ(CombinedHeaderValue(lNone, "Via"), "");
}

} // namespace
