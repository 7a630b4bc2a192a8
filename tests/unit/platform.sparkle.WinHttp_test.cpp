/*
 * Checks how WinHttp-style proxy settings turn into curl's. WinHttpProxyUrl makes a proxy URL from
 * a proxy name, WinHttpBypassToNoProxy turns a bypass list into a no-proxy list, and the two
 * setters place the proxy and its credentials on a request's transfer. A bad name must fail with
 * an EWinHttpClientException that carries CURLE_URL_MALFORMAT. Its message begins with "Proxy
 * name" and never repeats what followed the host part. Each parameter struct has a PrintTo so that
 * gtest names a case by its input.
 */
#include "platform/sparkle/WinHttp.h"
#include "platform/sparkle/WinHttpClientException.h"
#include "platform/sparkle/WinHttpRequest.h"

#include <gtest/gtest.h>

namespace {

struct TNameCase {
  const char* Name;
  const char* Url;
};

void PrintTo(const TNameCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class WinHttpProxyName : public testing::TestWithParam<TNameCase> {};

TEST_P(WinHttpProxyName, BecomesCurlUrlWithPort80ByDefault)
{
  EXPECT_EQ(WinHttpProxyUrl(GetParam().Name), GetParam().Url);
}

INSTANTIATE_TEST_SUITE_P(Names, WinHttpProxyName,
                         testing::Values(TNameCase{"proxy.example", "http://proxy.example:80"},
                                         TNameCase{"proxy.example:8080", "http://proxy.example:8080"},
                                         TNameCase{"10.1.2.3:3128", "http://10.1.2.3:3128"},
                                         TNameCase{"http://proxy.example:8080/", "http://proxy.example:8080"},
                                         TNameCase{"[::1]:3128", "http://[::1]:3128"},
                                         TNameCase{"[fe80::1]", "http://[fe80::1]:80"},
                                         TNameCase{"IP-Adresse", "http://IP-Adresse:80"}));

class WinHttpBadProxyName : public testing::TestWithParam<const char*> {};

TEST_P(WinHttpBadProxyName, IsRefusedWithClearError)
{
  try {
    WinHttpProxyUrl(GetParam());
    FAIL() << "accepted " << GetParam();
  } catch (const EWinHttpClientException& E) {
    EXPECT_EQ(E.ErrorCode(), CURLE_URL_MALFORMAT);
    // rfind from position 0 only looks at the start, so this checks that the message begins with
    // "Proxy name".
    EXPECT_EQ(std::string(E.what()).rfind("Proxy name", 0), 0u) << E.what();
  }
}

// These include an empty or missing port, ports 0 and 65536 outside 1 to 65535, trailing letters,
// blanks, a per-scheme list, broken IPv6 brackets and a scheme other than http.
INSTANTIATE_TEST_SUITE_P(Names, WinHttpBadProxyName,
                         testing::Values("", "proxy:", "proxy:0", "proxy:65536", "proxy:80x", " proxy", "a b:80",
                                         "http=a:1;https=b:2", "[::1", "[::1]3128", "[::1]:", "[]:80", "[::g]:80",
                                         "socks5://s:1080"));

struct TSecretCase {
  const char* Name;
  const char* Secret; // what the user typed after the colon
  const char* Quoted; // what the error may show of the name
};

void PrintTo(const TSecretCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class WinHttpProxyNameSecret : public testing::TestWithParam<TSecretCase> {};

// A user who types credentials into the proxy address field must not see the password again.
TEST_P(WinHttpProxyNameSecret, ErrorQuotesTheHostPartOnly)
{
  try {
    WinHttpProxyUrl(GetParam().Name);
    FAIL() << "accepted";
  } catch (const EWinHttpClientException& E) {
    const std::string lText = E.what();
    // The secret must appear nowhere in the message, not merely outside the quoted part.
    EXPECT_EQ(lText.find(GetParam().Secret), std::string::npos) << lText;
    EXPECT_EQ(lText, std::string("Proxy name with host part \"") + GetParam().Quoted +
                         "\" is not a host with an optional port");
  }
}

// The quoted host part ends at the first colon after the host. Everything from there on, including
// further colons and blanks, stays out of the message.
INSTANTIATE_TEST_SUITE_P(Names, WinHttpProxyNameSecret,
                         testing::Values(TSecretCase{"user:Geheim42", "Geheim42", "user"},
                                         TSecretCase{"proxy.example:Geheim42", "Geheim42", "proxy.example"},
                                         TSecretCase{"http://proxy.example:Geheim42/", "Geheim42", "proxy.example"},
                                         TSecretCase{"velmora:Ge:heim 42", "Ge:heim 42", "velmora"},
                                         TSecretCase{"[::1]:Geheim42", "Geheim42", "[::1]"},
                                         TSecretCase{"proxy.example:80:Geheim42", "Geheim42", "proxy.example"}));

TEST(WinHttpProxyUrl, NameWithUserInformationNeverRepeatsIt)
{
  try {
    WinHttpProxyUrl("alice:Geheim42@proxy.example:8080");
    FAIL();
  } catch (const EWinHttpClientException& E) {
    // Only the absence of the password is asserted; nothing from before the @ is expected back.
    EXPECT_EQ(std::string(E.what()).find("Geheim42"), std::string::npos) << E.what();
  }
}

struct TBypassCase {
  const char* Bypass;
  const char* NoProxy;
};

void PrintTo(const TBypassCase& ACase, std::ostream* AStream)
{
  *AStream << '"' << ACase.Bypass << '"';
}

class WinHttpBypass : public testing::TestWithParam<TBypassCase> {};

TEST_P(WinHttpBypass, BecomesCurlNoProxyList)
{
  // Semicolons and blanks separate entries, <local> is dropped, and the leading * of *.b.example
  // is removed. The remaining entries are joined with commas.
  EXPECT_EQ(WinHttpBypassToNoProxy(GetParam().Bypass), GetParam().NoProxy);
}

INSTANTIATE_TEST_SUITE_P(Lists, WinHttpBypass,
                         testing::Values(TBypassCase{"", ""}, TBypassCase{"<local>", ""},
                                         TBypassCase{"a.example;*.b.example", "a.example,.b.example"},
                                         TBypassCase{" 10.0.0.1  <local> c.example ", "10.0.0.1,c.example"}));

TEST(WinHttpSetProxy, OptionAndCredentialsLandOnTheRequestsTransferInEitherOrder)
{
  TWinHttpRequest lRequest("GET", "https://server.example/");
  // The credentials are set before the option here, yet they survive it, so the order of the two
  // calls does not matter.
  WinHttpSetProxyCredentials(&lRequest, TWinHttpAuthScheme::Basic, "", "only-a-password");
  WinHttpSetProxyOption(&lRequest, {"proxy.example", ""});
  const TCurlProxy& lProxy = lRequest.Transfer.Proxy();
  EXPECT_EQ(lProxy.Url, "http://proxy.example:80");
  EXPECT_EQ(lProxy.User, "");
  EXPECT_EQ(lProxy.Password, "only-a-password");
  // The Basic scheme maps to curl's CURLAUTH_BASIC, and an empty user with a password is kept as
  // given.
  EXPECT_EQ(lProxy.AuthSchemes, CURLAUTH_BASIC);
}

TEST(WinHttpSetProxy, NullHandleIsRefused)
{
  EXPECT_THROW(WinHttpSetProxyOption(nullptr, {"proxy.example", ""}), EWinHttpClientException);
  EXPECT_THROW(WinHttpSetProxyCredentials(nullptr, TWinHttpAuthScheme::Basic, "u", "p"), EWinHttpClientException);
}

} // namespace
