#include "platform/synapse/SynaRoute.h"

#include "RTL/RTL.Func.Proxy.h"
#include "platform/rtl/ProxyCredentials.h"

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

struct TProxyAddressCase {
  const char* Address; // as typed into the proxy field
  const char* Message;
};

void PrintTo(const TProxyAddressCase& ACase, std::ostream* AStream)
{
  *AStream << '"' << ACase.Address << '"';
}

class SynaRouteProxyAddress : public testing::TestWithParam<TProxyAddressCase> {};

// The port is what stands after the colon, and people type a password there: "user:password",
// "host:password", "user:password@host". The text names the proxy by its host part and quotes nothing
// of the port.
TEST_P(SynaRouteProxyAddress, PortErrorNamesTheHostAndNeverTheTextAfterTheColon)
{
  std::string lHost;
  std::string lPort;
  SplitProxy(GetParam().Address, lHost, lPort);
  const ESynapseError lError = ErrorOf([&] { TSynaRoute("https://h.example/", {lHost, lPort, "velmora", "secret"}); });
  EXPECT_EQ(lError.Failure(), TSynaFailure::Setup);
  EXPECT_STREQ(lError.what(), GetParam().Message);
  const std::string lAddress = GetParam().Address;
  const auto lColon = lAddress.find(':');
  const std::string lAfterColon = lColon == std::string::npos ? std::string() : lAddress.substr(lColon + 1);
  if (!lAfterColon.empty()) {
    EXPECT_EQ(std::string(lError.what()).find(lAfterColon), std::string::npos) << lError.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, SynaRouteProxyAddress,
    testing::Values(
        TProxyAddressCase{"IP-Adresse", "Proxy IP-Adresse has no port"},
        TProxyAddressCase{"proxy.example:", "Proxy proxy.example has no port"},
        TProxyAddressCase{"velmora:Geheim-2024", "Proxy port of proxy velmora is not a number from 1 to 65535"},
        TProxyAddressCase{"proxy.example:Geheim-2024",
                          "Proxy port of proxy proxy.example is not a number from 1 to 65535"},
        TProxyAddressCase{"velmora:Geheim-2024@proxy.example:3128",
                          "Proxy port of proxy velmora is not a number from 1 to 65535"},
        TProxyAddressCase{"proxy.example:http", "Proxy port of proxy proxy.example is not a number from 1 to 65535"},
        TProxyAddressCase{"proxy.example: 3128", "Proxy port of proxy proxy.example is not a number from 1 to 65535"},
        TProxyAddressCase{"proxy.example:0", "Proxy port of proxy proxy.example is not a number from 1 to 65535"},
        TProxyAddressCase{"proxy.example:65536", "Proxy port of proxy proxy.example is not a number from 1 to 65535"}));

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

TEST(SynaRoute, RefusalKeepsTheFirst200CharactersOfTheReasonOnOneLine)
{
  const TSynaRoute lRoute("http://h.example/bin", {"p.example", "3128", "", ""});
  const std::string lHead = "Proxy p.example:3128 refused the request to http://h.example/bin: status 403 ";
  // Characters are counted as the system counts them, in UTF-16 code units; none is cut apart.
  const struct {
    std::string Reason;
    std::string Kept;
  } lCases[] = {
      {std::string(200, 'r'), std::string(200, 'r')},
      {std::string(65000, 'r'), std::string(200, 'r') + " \xE2\x80\xA6 (64800 more characters)"},
      {std::string(199, 'r') + "\xC3\xA4\xC3\xA4", std::string(199, 'r') + "\xC3\xA4 \xE2\x80\xA6 (1 more character)"},
      {std::string(199, 'r') + "\xF0\x9F\x98\x80", std::string(199, 'r') + " \xE2\x80\xA6 (2 more characters)"},
      {"Denied\x1B[2J\tnow\x7F", "Denied [2J now"},
  };
  for (const auto& lCase : lCases)
    EXPECT_EQ(ErrorOf([&] { lRoute.ProxyRefused(403, lCase.Reason); }).what(), lHead + lCase.Kept)
        << lCase.Reason.size();
}

// A proxy may echo the request's Proxy-Authorization in its reason. The credentials are hidden before the
// reason is cut: a cut first would keep the start of a token that runs past the 200th character.
TEST(SynaRoute, ReasonNeverShowsTheProxyPasswordOrItsToken)
{
  const TSynaRoute lRoute("https://h.example/bin", {"p.example", "3128", "velmora", "Geheim-2024"});
  const std::string lToken = BasicCredentials("velmora", "Geheim-2024").substr(6);
  for (const std::string& lReason : {"You sent: Proxy-Authorization: Basic " + lToken,
                                     std::string("password Geheim-2024 is wrong"), std::string(195, 'r') + lToken}) {
    const ESynapseError lError = ErrorOf([&] { lRoute.ProxyRefused(407, lReason); });
    const std::string lText = lError.what();
    EXPECT_EQ(lText.find(lToken.substr(0, 5)), std::string::npos) << lText;
    EXPECT_EQ(lText.find("Geheim-2024"), std::string::npos) << lText;
    EXPECT_NE(lText.find("***"), std::string::npos) << lText;
    EXPECT_EQ(lRoute.Gate().Line(lReason), lText.substr(lText.find("status 407 ") + 11));
  }
  // Without a proxy nothing was sent that could come back: a server's reason stays as it is.
  EXPECT_EQ(TSynaRoute("https://h.example/bin", {"", "", "velmora", "OK"}).Gate().Line("OK"), "OK");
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
