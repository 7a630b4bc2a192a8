/*
 * Tests two parsers of host-and-port text. The parameterized suite sends each THostPortCase
 * through SplitHostPort and compares every field of the THostPort it returns, the fault included.
 * PrintTo makes gtest name a failing case by its quoted text. The second test walks pairs of port
 * text and expected number, with 0 standing for a refusal.
 */
#include "platform/rtl/HostPort.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct THostPortCase {
  const char* Text;
  const char* Host;
  bool Bracketed;
  bool HasPort;
  const char* Port;
  // A faulty text still fills the other fields, so a case checks them too: "[::1]8443" keeps the
  // host "::1" and Bracketed, but has no port.
  THostPortFault Fault;
};

void PrintTo(const THostPortCase& ACase, std::ostream* AStream)
{
  *AStream << '"' << ACase.Text << '"';
}

class HostPortSplit : public testing::TestWithParam<THostPortCase> {};

TEST_P(HostPortSplit, GivesHostAndPortText)
{
  const THostPort lParts = SplitHostPort(GetParam().Text);
  EXPECT_EQ(lParts.Fault, GetParam().Fault);
  EXPECT_EQ(lParts.Host, GetParam().Host);
  EXPECT_EQ(lParts.Bracketed, GetParam().Bracketed);
  EXPECT_EQ(lParts.HasPort, GetParam().HasPort);
  EXPECT_EQ(lParts.Port, GetParam().Port);
}

// Shortens the rows of the table below, where most cases carry no fault.
constexpr THostPortFault cNone = THostPortFault::None;

INSTANTIATE_TEST_SUITE_P(
    Texts, HostPortSplit,
    testing::Values(
        THostPortCase{"proxy.example", "proxy.example", false, false, "", cNone},
        THostPortCase{"proxy.example:3128", "proxy.example", false, true, "3128", cNone},
        // A colon with nothing after it: a port that callers may refuse or take as the default.
        THostPortCase{"proxy.example:", "proxy.example", false, true, "", cNone},
        THostPortCase{":3128", "", false, true, "3128", cNone}, THostPortCase{"", "", false, false, "", cNone},
        // Unchecked: the port is all that follows the first colon, whatever it holds.
        THostPortCase{"h:80:x", "h", false, true, "80:x", cNone}, THostPortCase{"::1", "", false, true, ":1", cNone},
        THostPortCase{"[::1]", "::1", true, false, "", cNone},
        THostPortCase{"[::1]:8443", "::1", true, true, "8443", cNone},
        THostPortCase{"[::1]:", "::1", true, true, "", cNone}, THostPortCase{"[]", "", true, false, "", cNone},
        THostPortCase{"[::1", "", true, false, "", THostPortFault::UnclosedBracket},
        THostPortCase{"[::1]8443", "::1", true, false, "", THostPortFault::TextAfterBracket}));

TEST(HostPort, PortTextMustBeAPlainNumberInRange)
{
  // An expected 0 means TryParsePort must fail, so "0" itself is refused. Leading zeros pass up to
  // five digits ("00080" gives 80) but not six ("000080"). Blanks, signs, letters and values over
  // 65535 fail as well.
  const std::pair<const char*, int> lCases[] = {
      {"8080", 8080}, {"1", 1},   {"65535", 65535}, {"00080", 80}, {"", 0},   {"0", 0},      {"65536", 0},
      {" 80", 0},     {"80 ", 0}, {"+80", 0},       {"-1", 0},     {"8o", 0}, {"000080", 0}, {"99999", 0}};
  for (const auto& [lText, lExpected] : lCases) {
    std::uint16_t lPort = 0;
    EXPECT_EQ(TryParsePort(lText, lPort), lExpected != 0) << '"' << lText << '"';
    // The output is checked only on success. After a refusal, nothing is asserted about lPort.
    if (lExpected != 0) {
      EXPECT_EQ(lPort, lExpected) << lText;
    }
  }
}

} // namespace
