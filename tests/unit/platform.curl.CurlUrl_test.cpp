#include "platform/curl/CurlUrl.h"

#include <gtest/gtest.h>

namespace {

struct TUrlCase {
  const char* Url;
  const char* Redacted;
  const char* HostPort;
};

void PrintTo(const TUrlCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Url;
}

class CurlUrl : public testing::TestWithParam<TUrlCase> {};

TEST_P(CurlUrl, NoUserInformationSurvives)
{
  EXPECT_EQ(RedactUrl(GetParam().Url), GetParam().Redacted);
  EXPECT_EQ(UrlHostPort(GetParam().Url), GetParam().HostPort);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, CurlUrl,
    testing::Values(
        TUrlCase{"https://h.example/XData/AppServer", "https://h.example/XData/AppServer", "h.example:443"},
        TUrlCase{"https://user:secret@h.example:8443/x?y=1", "https://h.example:8443/x?y=1", "h.example:8443"},
        TUrlCase{"http://user:secret@proxy.example:3128", "http://proxy.example:3128/", "proxy.example:3128"},
        TUrlCase{"proxy.example:8080", "http://proxy.example:8080/", "proxy.example:8080"},
        TUrlCase{"socks5://u:p@127.0.0.1:1080", "socks5://127.0.0.1:1080/", "127.0.0.1:1080"},
        TUrlCase{"http://[::1]:3128", "http://[::1]:3128/", "[::1]:3128"},
        // Not a URL curl can parse: whatever precedes the last "@" goes.
        TUrlCase{"http://us er:se cret@bad host/x", "http://bad host/x", "http://bad host"},
        // A password typed without a user name, or in the place of the port.
        TUrlCase{"http://user:Se cret/x", "http://user/x", "http://user"},
        TUrlCase{"http://proxy.example:Geheim42", "http://proxy.example", "http://proxy.example"},
        // A proxy URL from the system settings whose password holds "/", "?" or "#" unencoded.
        TUrlCase{"http://user:Pa/ss@proxy.example:3128", "http://proxy.example:3128", "http://proxy.example:3128"},
        TUrlCase{"http://user:Pa?ss@proxy.example:3128", "http://proxy.example:3128", "http://proxy.example:3128"},
        TUrlCase{"http://user:Winter#24@proxy.example:3128", "http://proxy.example:3128",
                 "http://proxy.example:3128"}));

TEST(UrlCredentials, AreReadDecodedFromTheUrl)
{
  const TUrlCredentials lCredentials = UrlCredentials("http://velmora:Pa%23ss%40w@proxy.example:3128");
  EXPECT_EQ(lCredentials.User, "velmora");
  EXPECT_EQ(lCredentials.Password, "Pa#ss@w");
  EXPECT_TRUE(UrlCredentials("http://proxy.example:3128").Password.empty());
  EXPECT_TRUE(UrlCredentials("").User.empty());
}

} // namespace
