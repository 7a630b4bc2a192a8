#include "platform/rtl/ProxyCredentials.h"

#include "platform/rtl/SysUtils.h"

#include <openssl/evp.h>

#include <vector>

namespace {

constexpr const char* cHidden = "***";

std::string Base64(const std::string& AText)
{
  std::vector<unsigned char> lEncoded(4 * ((AText.size() + 2) / 3) + 1);
  const int lLength = EVP_EncodeBlock(lEncoded.data(), reinterpret_cast<const unsigned char*>(AText.data()),
                                      static_cast<int>(AText.size()));
  return std::string(reinterpret_cast<const char*>(lEncoded.data()), static_cast<std::size_t>(lLength));
}

} // namespace

std::string BasicCredentials(const std::string& AUser, const std::string& APassword)
{
  return "Basic " + Base64(AUser + ":" + APassword);
}

std::string HideProxyCredentials(std::string AText, const std::string& AUser, const std::string& APassword)
{
  if (AUser.empty() && APassword.empty())
    return AText;
  // The token first: hiding the password inside it first would leave the rest of the token.
  return ReplaceAll(ReplaceAll(std::move(AText), Base64(AUser + ":" + APassword), cHidden), APassword, cHidden);
}
