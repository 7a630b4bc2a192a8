#pragma once
// Owners of libcurl's C handles: an easy handle and a header list.

#include <curl/curl.h>

#include <string>

class TCurlHandle {
public:
  // Initialises libcurl once per process; raises ECurlError when no handle can be made.
  TCurlHandle();
  ~TCurlHandle();
  TCurlHandle(const TCurlHandle&) = delete;
  TCurlHandle& operator=(const TCurlHandle&) = delete;
  TCurlHandle(TCurlHandle&& AOther) noexcept;
  TCurlHandle& operator=(TCurlHandle&& AOther) noexcept;

  CURL* Get() const { return FHandle; }

private:
  CURL* FHandle;
};

class TCurlSlist {
public:
  TCurlSlist() = default;
  ~TCurlSlist();
  TCurlSlist(const TCurlSlist&) = delete;
  TCurlSlist& operator=(const TCurlSlist&) = delete;
  TCurlSlist(TCurlSlist&& AOther) noexcept;
  TCurlSlist& operator=(TCurlSlist&& AOther) noexcept;

  // Raises ECurlError when curl cannot store the line.
  void Append(const std::string& ALine);
  curl_slist* Get() const { return FList; }

private:
  curl_slist* FList = nullptr;
};
