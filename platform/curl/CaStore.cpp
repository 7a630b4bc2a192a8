#include "platform/curl/CaStore.h"

#include "platform/curl/CurlError.h"
#include "platform/curl/CurlLibrary.h"

namespace {

template <class T> void Set(CURL* AHandle, CURLoption AOption, T AValue)
{
  const CURLcode lCode = Curl().EasySetopt(AHandle, AOption, AValue);
  if (lCode != CURLE_OK)
    throw ECurlError(lCode, std::string("Certificate store could not be set: ") + Curl().EasyStrerror(lCode));
}

// A null path clears curl's own default, which leaving the option unset would keep: a store without a
// file or directory has none.
const char* PathOrNone(const std::string& APath)
{
  return APath.empty() ? nullptr : APath.c_str();
}

} // namespace

void ApplyCaStore(CURL* AHandle, const TCertStore& AStore)
{
  Set(AHandle, CURLOPT_SSL_VERIFYPEER, 1L);
  Set(AHandle, CURLOPT_SSL_VERIFYHOST, 2L);
  Set(AHandle, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
  Set(AHandle, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
  Set(AHandle, CURLOPT_CAINFO, PathOrNone(AStore.File));
  Set(AHandle, CURLOPT_PROXY_CAINFO, PathOrNone(AStore.File));
  Set(AHandle, CURLOPT_CAPATH, PathOrNone(AStore.Dirs));
  Set(AHandle, CURLOPT_PROXY_CAPATH, PathOrNone(AStore.Dirs));
}
