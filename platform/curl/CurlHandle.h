#pragma once
// Owners of libcurl's C handles: an easy handle and a header list.

#include "platform/curl/CurlLibrary.h"
#include "platform/rtl/Owned.h"

#include <curl/curl.h>

#include <string>

class TCurlHandle {
public:
  // Initialises libcurl once per process; raises ECurlError when no handle can be made.
  TCurlHandle();

  CURL* Get() const { return FHandle.get(); }

private:
  TOwned<CURL, CurlEasyCleanup> FHandle;
};

class TCurlSlist {
public:
  // Raises ECurlError when curl cannot store the line.
  void Append(const std::string& ALine);
  curl_slist* Get() const { return FList.get(); }

private:
  TOwned<curl_slist, CurlSlistFreeAll> FList;
};
