#include "platform/rtl/ProxyCredentials.h"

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

void ReplaceAll(std::string& AText, const std::string& AFrom)
{
  if (AFrom.empty())
    return;
  for (auto lPos = AText.find(AFrom); lPos != std::string::npos; lPos = AText.find(AFrom, lPos + 3))
    AText.replace(lPos, AFrom.size(), cHidden);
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
  ReplaceAll(AText, Base64(AUser + ":" + APassword));
  ReplaceAll(AText, APassword);
  return AText;
}
