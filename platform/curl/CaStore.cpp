#include "platform/curl/CaStore.h"

#include "platform/curl/CurlError.h"
#include "platform/curl/CurlLibrary.h"

#include <cstdlib>

namespace {

std::string Environment(const char* AName)
{
  const char* lValue = std::getenv(AName);
  return lValue ? lValue : "";
}

template <class T> void Set(CURL* AHandle, CURLoption AOption, T AValue)
{
  const CURLcode lCode = Curl().EasySetopt(AHandle, AOption, AValue);
  if (lCode != CURLE_OK)
    throw ECurlError(lCode, std::string("Certificate store could not be set: ") + Curl().EasyStrerror(lCode));
}

} // namespace

TCaStore CaStoreFromEnvironment()
{
  return {Environment("SSL_CERT_FILE"), Environment("SSL_CERT_DIR")};
}

void ApplyCaStore(CURL* AHandle, const TCaStore& AStore)
{
  Set(AHandle, CURLOPT_SSL_VERIFYPEER, 1L);
  Set(AHandle, CURLOPT_SSL_VERIFYHOST, 2L);
  Set(AHandle, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
  Set(AHandle, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
  if (!AStore.File.empty()) {
    Set(AHandle, CURLOPT_CAINFO, AStore.File.c_str());
    Set(AHandle, CURLOPT_PROXY_CAINFO, AStore.File.c_str());
  }
  if (!AStore.Dir.empty()) {
    Set(AHandle, CURLOPT_CAPATH, AStore.Dir.c_str());
    Set(AHandle, CURLOPT_PROXY_CAPATH, AStore.Dir.c_str());
  }
}
