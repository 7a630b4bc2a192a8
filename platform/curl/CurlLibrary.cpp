/*
 * Opens libcurl by its soname and fills the function table by name with dlsym, raising ECurlError
 * when the library or any one function is missing; the first successful call builds the table and
 * keeps it in a function-local static.
 */
#include "platform/curl/CurlLibrary.h"

#include "platform/curl/CurlError.h"

#include <dlfcn.h>

#include <string>

namespace {

// The soname of libcurl's ABI, unchanged since 2006.
constexpr const char* cLibraryName = "libcurl.so.4";

template <class T> void Resolve(void* ALibrary, const char* AName, T& AFunction)
{
  // A null from dlsym means the symbol is absent, which fails the whole load.
  AFunction = reinterpret_cast<T>(dlsym(ALibrary, AName));
  if (!AFunction)
    throw ECurlError(CURLE_FAILED_INIT, std::string(cLibraryName) + " lacks " + AName);
}

TCurlLibrary Load()
{
  // RTLD_NOW binds every symbol at load, so a broken library fails here rather than mid-request;
  // RTLD_LOCAL keeps its symbols out of later global lookups.
  void* lLibrary = dlopen(cLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!lLibrary)
    throw ECurlError(CURLE_FAILED_INIT, std::string("libcurl could not be loaded: ") + dlerror());
  TCurlLibrary lCurl;
  Resolve(lLibrary, "curl_global_init", lCurl.GlobalInit);
  Resolve(lLibrary, "curl_easy_init", lCurl.EasyInit);
  Resolve(lLibrary, "curl_easy_cleanup", lCurl.EasyCleanup);
  Resolve(lLibrary, "curl_easy_setopt", lCurl.EasySetopt);
  Resolve(lLibrary, "curl_easy_getinfo", lCurl.EasyGetinfo);
  Resolve(lLibrary, "curl_easy_perform", lCurl.EasyPerform);
  Resolve(lLibrary, "curl_easy_strerror", lCurl.EasyStrerror);
  Resolve(lLibrary, "curl_slist_append", lCurl.SlistAppend);
  Resolve(lLibrary, "curl_slist_free_all", lCurl.SlistFreeAll);
  Resolve(lLibrary, "curl_url", lCurl.Url);
  Resolve(lLibrary, "curl_url_cleanup", lCurl.UrlCleanup);
  Resolve(lLibrary, "curl_url_set", lCurl.UrlSet);
  Resolve(lLibrary, "curl_url_get", lCurl.UrlGet);
  Resolve(lLibrary, "curl_free", lCurl.Free);
  return lCurl;
}

} // namespace

const TCurlLibrary& Curl()
{
  // A failed load leaves the static uninitialised, so the next call tries again.
  static const TCurlLibrary lCurl = Load();
  return lCurl;
}
