#pragma once
// libcurl's functions, loaded from the library when the first request needs them rather than when the
// program starts: libcurl brings some two dozen libraries of its own (TLS, LDAP, Kerberos, SSH, HTTP/2),
// whose loading and relocation delay the window's first paint by about 3 ms (scripts/bench, start-up
// to first paint: 18.2 ms loaded here, 20 to 23 ms with libcurl linked) and take 3.8 MiB more at start.

#include <curl/curl.h>

struct TCurlLibrary {
  decltype(&curl_global_init) GlobalInit;
  decltype(&curl_easy_init) EasyInit;
  decltype(&curl_easy_cleanup) EasyCleanup;
  decltype(&curl_easy_setopt) EasySetopt;
  decltype(&curl_easy_getinfo) EasyGetinfo;
  decltype(&curl_easy_perform) EasyPerform;
  decltype(&curl_easy_strerror) EasyStrerror;
  decltype(&curl_slist_append) SlistAppend;
  decltype(&curl_slist_free_all) SlistFreeAll;
  decltype(&curl_url) Url;
  decltype(&curl_url_cleanup) UrlCleanup;
  decltype(&curl_url_set) UrlSet;
  decltype(&curl_url_get) UrlGet;
  decltype(&curl_free) Free;
};

// Loads libcurl at the first call, once for every thread; raises ECurlError when it cannot be loaded or
// lacks a function. The library stays loaded for the life of the process.
const TCurlLibrary& Curl();

// libcurl's free functions, through the table, for the owners of its handles (platform/rtl/Owned.h).
inline void CurlEasyCleanup(CURL* AHandle)
{
  Curl().EasyCleanup(AHandle);
}
inline void CurlSlistFreeAll(curl_slist* AList)
{
  Curl().SlistFreeAll(AList);
}
inline void CurlUrlCleanup(CURLU* AUrl)
{
  Curl().UrlCleanup(AUrl);
}
inline void CurlFree(char* AText)
{
  Curl().Free(AText);
}
