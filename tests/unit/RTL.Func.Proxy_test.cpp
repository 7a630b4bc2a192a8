/*
 * Checks two proxy helpers. A freshly created TProxyDesc has its three text fields empty and
 * reports itself empty until any one of them holds text. SplitProxy cuts a proxy text into host
 * and port. The splitting cases run as one parameterised test over a table of inputs and expected
 * pieces.
 */
#include "RTL/RTL.Classes.Proxy.h"
#include "RTL/RTL.Func.Proxy.h"

#include <gtest/gtest.h>

namespace {

TEST(TProxyDesc, CreateIsEmpty)
{
  const TProxyDesc lDesc = TProxyDesc::Create();
  EXPECT_TRUE(lDesc.IsEmpty());
  EXPECT_FALSE(lDesc.NotIsEmpty());
  EXPECT_EQ(lDesc.Password, "");
  EXPECT_EQ(lDesc.Proxy, "");
  EXPECT_EQ(lDesc.User, "");
}

TEST(TProxyDesc, AnySingleFieldMakesItNonEmpty)
{
  // Each pass sets exactly one field to a single blank: 0 is Password, 1 is Proxy, 2 is User. A
  // blank alone already counts as content, so the emptiness check does not trim.
  for (int lField = 0; lField < 3; ++lField) {
    TProxyDesc lDesc = TProxyDesc::Create();
    (lField == 0 ? lDesc.Password : lField == 1 ? lDesc.Proxy : lDesc.User) = " ";
    EXPECT_FALSE(lDesc.IsEmpty()) << lField;
    EXPECT_TRUE(lDesc.NotIsEmpty()) << lField;
  }
}

struct TSplitCase {
  const char* Text;
  const char* Host;
  const char* Port;
};

// Lets gtest print a failing case as its quoted input text instead of the raw bytes of the struct.
void PrintTo(const TSplitCase& ACase, std::ostream* AStream)
{
  *AStream << '"' << ACase.Text << '"';
}

class SplitProxyTest : public testing::TestWithParam<TSplitCase> {};

TEST_P(SplitProxyTest, HostAndPort)
{
  // Both outputs start non-empty, so every case proves that SplitProxy overwrites them, also with
  // the empty text.
  std::string lHost = "stale";
  std::string lPort = "stale";
  SplitProxy(GetParam().Text, lHost, lPort);
  EXPECT_EQ(lHost, GetParam().Host);
  EXPECT_EQ(lPort, GetParam().Port);
}

// The host is the text before the first colon outside double quotes, and the port is the next
// piece. Later pieces are dropped, so proxy.example:3128:extra gives port 3128. Inside quotes,
// colons stay in the host and a doubled mark stands for one mark.
INSTANTIATE_TEST_SUITE_P(Cases, SplitProxyTest,
                         testing::Values(TSplitCase{"proxy.example:3128", "proxy.example", "3128"},
                                         TSplitCase{"proxy.example", "proxy.example", ""},  //
                                         TSplitCase{"", "", ""},                            //
                                         TSplitCase{":8080", "", "8080"},                   // leading colon
                                         TSplitCase{"proxy.example:", "proxy.example", ""}, // trailing colon
                                         TSplitCase{"proxy.example:3128:extra", "proxy.example", "3128"},
                                         TSplitCase{"fe80::1", "fe80", ""},                 // plain IPv6 is cut
                                         TSplitCase{"::1", "", ""},                         //
                                         TSplitCase{"\"fe80::1\":3128", "fe80::1", "3128"}, // quoted IPv6 stays whole
                                         TSplitCase{"\"a\"\"b\":1", "a\"b", "1"},           // doubled mark is one mark
                                         TSplitCase{"\"fe80::1", "fe80::1", ""},       // unclosed quote runs to the end
                                         TSplitCase{"\"host\"rest:9", "host", "rest"}, // text after the mark is a piece
                                         TSplitCase{" proxy.example : 3128 ", " proxy.example ",
                                                    " 3128 "}, // blanks kept
                                         TSplitCase{"IP-Adresse", "IP-Adresse", ""}));

} // namespace
