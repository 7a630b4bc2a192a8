#include "platform/rtl/ProxyCredentials.h"

#include <gtest/gtest.h>

namespace {

TEST(ProxyCredentials, BasicCredentialsAreTheBase64OfUserColonPassword)
{
  EXPECT_EQ(BasicCredentials("Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  EXPECT_EQ(BasicCredentials("", ""), "Basic Og==");
}

struct THideCase {
  const char* Name;
  std::string Text;
  std::string User;
  std::string Password;
  std::string Expected;
};

TEST(ProxyCredentials, HidesThePasswordAndItsToken)
{
  const THideCase lCases[] = {
      {"echoed token", "denied: Proxy-Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ== Host: x", "Aladdin",
       "open sesame", "denied: Proxy-Authorization: Basic *** Host: x"},
      {"password, twice", "open sesame or open sesame?", "Aladdin", "open sesame", "*** or ***?"},
      {"user alone stays", "user Aladdin", "Aladdin", "open sesame", "user Aladdin"},
      {"token of an empty password", "Basic QWxhZGRpbjo=", "Aladdin", "", "Basic ***"},
      {"nothing to hide without credentials", "Basic Og==", "", "", "Basic Og=="},
      {"password that holds the mask", "a***b", "u", "***", "a***b"},
  };
  for (const THideCase& lCase : lCases)
    EXPECT_EQ(HideProxyCredentials(lCase.Text, lCase.User, lCase.Password), lCase.Expected) << lCase.Name;
}

} // namespace
