#include "platform/synapse/SynaRoute.h"

#include <gtest/gtest.h>

namespace {

const TSynaProxySettings cDirect{"", "8080", "", ""};

// The error that AAction raises; fails the test when it raises none.
template <class TAction> ESynapseError ErrorOf(TAction AAction)
{
  try {
    AAction();
  } catch (const ESynapseError& E) {
    return E;
  }
  ADD_FAILURE() << "no error";
  return ESynapseError(TSynaFailure::Setup, "");
}

TEST(SynaRoute, DirectRequestGoesToTheServerWithItsPath)
{
  const TSynaRoute lRoute("https://h.example:8443/a/bin?x=1", cDirect);
  EXPECT_FALSE(lRoute.UsesProxy());
  EXPECT_FALSE(lRoute.Tunnels());
  EXPECT_EQ(lRoute.ConnectHost(), "h.example");
  EXPECT_EQ(lRoute.ConnectPort(), 8443);
  EXPECT_EQ(lRoute.RequestTarget(), "/a/bin?x=1");
  EXPECT_EQ(lRoute.ProxyAuthorization(), "");
}

TEST(SynaRoute, UserWithoutProxyHostSendsDirectlyWithoutCredentials)
{
  const TSynaRoute lRoute("https://h.example/bin", {"", "", "velmora", "secret"});
  EXPECT_FALSE(lRoute.UsesProxy());
  EXPECT_EQ(lRoute.ConnectHost(), "h.example");
  EXPECT_EQ(lRoute.ProxyAuthorization(), "");
}

TEST(SynaRoute, HttpsThroughProxyTunnelsAndSendsBasicCredentials)
{
  const TSynaRoute lRoute("https://h.example/bin", {"proxy.example", "3128", "Aladdin", "open sesame"});
  EXPECT_TRUE(lRoute.Tunnels());
  EXPECT_EQ(lRoute.ConnectHost(), "proxy.example");
  EXPECT_EQ(lRoute.ConnectPort(), 3128);
  EXPECT_EQ(lRoute.RequestTarget(), "/bin");
  // The example of RFC 7617.
  EXPECT_EQ(lRoute.ProxyAuthorization(), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
}

TEST(SynaRoute, PlainHttpThroughProxyUsesTheAbsoluteUrl)
{
  const TSynaRoute lRoute("http://h.example:8080/appserver/appserver.dll/bin", {"10.0.0.1", "3128", "", "pw"});
  EXPECT_FALSE(lRoute.Tunnels());
  EXPECT_EQ(lRoute.RequestTarget(), "http://h.example:8080/appserver/appserver.dll/bin");
  // A password without a user sends no credentials.
  EXPECT_EQ(lRoute.ProxyAuthorization(), "");
}

struct TProxyPortCase {
  const char* Host;
  const char* Port;
  const char* Message;
};

void PrintTo(const TProxyPortCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Host << " port \"" << ACase.Port << '"';
}

class SynaRouteProxyPort : public testing::TestWithParam<TProxyPortCase> {};

TEST_P(SynaRouteProxyPort, IsRequiredAndNeverDefaulted)
{
  const ESynapseError lError = ErrorOf([] {
    TSynaRoute("https://h.example/", {GetParam().Host, GetParam().Port, "velmora", "secret"});
  });
  EXPECT_EQ(lError.Failure(), TSynaFailure::Setup);
  EXPECT_STREQ(lError.what(), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Ports, SynaRouteProxyPort,
    testing::Values(
        TProxyPortCase{"IP-Adresse", "", "Proxy IP-Adresse has no port"},
        TProxyPortCase{"proxy.example", "http",
                       "Proxy port 'http' of proxy proxy.example is not a number from 1 to 65535"},
        TProxyPortCase{"proxy.example", " 3128",
                       "Proxy port ' 3128' of proxy proxy.example is not a number from 1 to 65535"},
        TProxyPortCase{"proxy.example", "0", "Proxy port '0' of proxy proxy.example is not a number from 1 to 65535"},
        // "user:password@host" typed as the address: the password stays out of the text.
        TProxyPortCase{"user", "secret@proxy.example", "Proxy port of proxy user is not a number from 1 to 65535"}));

TEST(SynaRoute, ErrorTextsNameTheFailingHop)
{
  const TSynaRoute lDirect("https://h.example/bin", cDirect);
  EXPECT_STREQ(ErrorOf([&] { lDirect.FailAtServer(TSynaFailure::Connect, "could not connect: refused"); }).what(),
               "Request to https://h.example/bin failed: could not connect: refused");
  EXPECT_STREQ(ErrorOf([&] { lDirect.FailResponse(TSynaFailure::Content, "exceeds the limit of 5 bytes"); }).what(),
               "Response from https://h.example/bin exceeds the limit of 5 bytes");

  const TSynaRoute lProxied("https://h.example/bin", {"::1", "3128", "velmora", "secret"});
  EXPECT_STREQ(ErrorOf([&] { lProxied.FailAtServer(TSynaFailure::Tls, "TLS handshake failed"); }).what(),
               "Request to https://h.example/bin through proxy [::1]:3128 failed: TLS handshake failed");
  EXPECT_STREQ(ErrorOf([&] { lProxied.FailAtProxy(TSynaFailure::Connect, "could not connect: refused"); }).what(),
               "Proxy [::1]:3128 failed for https://h.example/bin: could not connect: refused");
  const ESynapseError lRefused = ErrorOf([&] { lProxied.ProxyRefused(407, "Proxy Authentication Required"); });
  EXPECT_EQ(lRefused.Failure(), TSynaFailure::ProxyRefused);
  EXPECT_EQ(lRefused.ProxyStatus(), 407);
  EXPECT_STREQ(lRefused.what(),
               "Proxy [::1]:3128 refused CONNECT to h.example:443: status 407 Proxy Authentication Required");

  const TSynaRoute lPlain("http://h.example/bin", {"proxy.example", "3128", "", ""});
  EXPECT_STREQ(ErrorOf([&] { lPlain.ProxyRefused(403, ""); }).what(),
               "Proxy proxy.example:3128 refused the request to http://h.example/bin: status 403");
}

TEST(SynaRoute, RefusalKeepsTheFirst200CharactersOfTheReason)
{
  const TSynaRoute lRoute("http://h.example/bin", {"p.example", "3128", "", ""});
  const std::string lHead = "Proxy p.example:3128 refused the request to http://h.example/bin: status 403 ";
  // Characters are counted as the system counts them, in UTF-16 code units; none is cut apart.
  const struct {
    std::string Reason;
    std::string Kept;
  } lCases[] = {
      {std::string(200, 'r'), std::string(200, 'r')},
      {std::string(65000, 'r'), std::string(200, 'r')},
      {std::string(199, 'r') + "\xC3\xA4\xC3\xA4", std::string(199, 'r') + "\xC3\xA4"},
      {std::string(199, 'r') + "\xF0\x9F\x98\x80", std::string(199, 'r')},
  };
  for (const auto& lCase : lCases)
    EXPECT_EQ(ErrorOf([&] { lRoute.ProxyRefused(403, lCase.Reason); }).what(), lHead + lCase.Kept)
        << lCase.Reason.size();
}

TEST(SynaRoute, ConnectionIsReusedOnlyForTheSamePlaceAndCredentials)
{
  const TSynaRoute lRoute("https://h.example/a", {"p.example", "3128", "velmora", "one"});
  EXPECT_TRUE(lRoute.SameConnection(TSynaRoute("https://h.example:443/b", {"p.example", "3128", "velmora", "one"})));
  EXPECT_FALSE(lRoute.SameConnection(TSynaRoute("https://h.example/a", {"p.example", "3128", "velmora", "two"})));
  EXPECT_FALSE(lRoute.SameConnection(TSynaRoute("https://h.example/a", cDirect)));
  EXPECT_FALSE(lRoute.SameConnection(TSynaRoute("http://h.example:443/a", {"p.example", "3128", "velmora", "one"})));
  EXPECT_FALSE(lRoute.SameConnection(TSynaRoute("https://g.example/a", {"p.example", "3128", "velmora", "one"})));
}

} // namespace
