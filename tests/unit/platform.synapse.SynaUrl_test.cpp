#include "platform/synapse/ESynapseError.h"
#include "platform/synapse/SynaUrl.h"

#include <gtest/gtest.h>

namespace {

struct TUrlCase {
  const char* Url;
  const char* Scheme;
  const char* Host;
  int Port;
  const char* Path;
  const char* HostHeader;
};

void PrintTo(const TUrlCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Url;
}

class SynaUrlParts : public testing::TestWithParam<TUrlCase> {};

TEST_P(SynaUrlParts, Parsed)
{
  const TSynaUrl lUrl = ParseURL(GetParam().Url);
  EXPECT_EQ(lUrl.Scheme, GetParam().Scheme);
  EXPECT_EQ(lUrl.Host, GetParam().Host);
  EXPECT_EQ(lUrl.Port, GetParam().Port);
  EXPECT_EQ(lUrl.Path, GetParam().Path);
  EXPECT_EQ(lUrl.HostHeader(), GetParam().HostHeader);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, SynaUrlParts,
    testing::Values(TUrlCase{"https://appserver1.tarvo.example/TarvoAppServerISAPI6.dll/bin", "https",
                             "appserver1.tarvo.example", 443, "/TarvoAppServerISAPI6.dll/bin",
                             "appserver1.tarvo.example"},
                    TUrlCase{"HTTP://Host.Example:8080", "http", "Host.Example", 8080, "/", "Host.Example:8080"},
                    TUrlCase{"https://[::1]:8443/a?b=c#part", "https", "::1", 8443, "/a?b=c", "[::1]:8443"},
                    TUrlCase{"http://h?x=1", "http", "h", 80, "/?x=1", "h"},
                    TUrlCase{"https://h:443", "https", "h", 443, "/", "h"},
                    TUrlCase{"https://h:/p", "https", "h", 443, "/p", "h"}));

struct TInvalidCase {
  const char* Url;
  const char* Reason;
};

void PrintTo(const TInvalidCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Url;
}

class SynaUrlInvalid : public testing::TestWithParam<TInvalidCase> {};

TEST_P(SynaUrlInvalid, RaisesSetupErrorWithReason)
{
  try {
    ParseURL(GetParam().Url);
    FAIL() << "accepted";
  } catch (const ESynapseError& E) {
    EXPECT_EQ(E.Failure(), TSynaFailure::Setup);
    EXPECT_NE(std::string(E.what()).find(GetParam().Reason), std::string::npos) << E.what();
    EXPECT_EQ(std::string(E.what()).find("secret"), std::string::npos) << E.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Urls, SynaUrlInvalid,
    testing::Values(TInvalidCase{"", "no scheme"}, TInvalidCase{"appserver1.tarvo.example/bin", "no scheme"},
                    TInvalidCase{"ftp://h/", "scheme 'ftp' is not http or https"},
                    TInvalidCase{"https:///path", "no host"}, TInvalidCase{"https://:443/", "no host"},
                    TInvalidCase{"https://h:0/", "port '0'"}, TInvalidCase{"https://h:65536/", "port '65536'"},
                    TInvalidCase{"https://h:44a/", "port '44a'"}, TInvalidCase{"https://[::1/", "no closing bracket"},
                    TInvalidCase{"https://[::1]8443/", "unexpected text after the IPv6 address"},
                    TInvalidCase{"https://[]:443/", "no host"},
                    TInvalidCase{"https://h/a b", "blanks or control characters"},
                    TInvalidCase{"https://h/a\r\nX-Injected: 1", "blanks or control characters"},
                    // The password must not reach the error text, whatever else is wrong.
                    TInvalidCase{"https://user:secret@h/", "user information"},
                    TInvalidCase{"user:secret@h/x", "Invalid URL: no scheme"}));

} // namespace
