/*
 * Owners for a libcurl easy handle and a request header list. Each frees its resource when it is
 * destroyed, and each move hands the resource over and leaves the source null. libcurl failures
 * become ECurlError. Constructing a handle first runs libcurl's global initialisation, once per
 * process.
 */
#include "platform/windows/CurlHandle.h"

#include "platform/windows/CurlError.h"

#include <mutex>
#include <utility>

namespace {

void GlobalInit()
{
  static std::once_flag lOnce;
  static CURLcode lResult = CURLE_OK;
  // call_once runs the initialisation once even when handles are constructed concurrently; its
  // result is kept, so every later construction throws again if it failed.
  std::call_once(lOnce, [] { lResult = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (lResult != CURLE_OK)
    throw ECurlError(lResult, std::string("libcurl could not be initialised: ") + curl_easy_strerror(lResult));
}

} // namespace

TCurlHandle::TCurlHandle()
{
  GlobalInit();
  FHandle = curl_easy_init();
  if (!FHandle)
    throw ECurlError(CURLE_FAILED_INIT, "libcurl could not create a transfer handle");
}

TCurlHandle::~TCurlHandle()
{
  if (FHandle)
    curl_easy_cleanup(FHandle);
}

TCurlHandle::TCurlHandle(TCurlHandle&& AOther) noexcept : FHandle(std::exchange(AOther.FHandle, nullptr)) {}

TCurlHandle& TCurlHandle::operator=(TCurlHandle&& AOther) noexcept
{
  // The self-move check keeps the handle from being freed just before it would be taken over.
  if (this != &AOther) {
    if (FHandle)
      curl_easy_cleanup(FHandle);
    FHandle = std::exchange(AOther.FHandle, nullptr);
  }
  return *this;
}

TCurlSlist::~TCurlSlist()
{
  // curl_slist_free_all accepts null, so an empty or moved-from list needs no check.
  curl_slist_free_all(FList);
}

TCurlSlist::TCurlSlist(TCurlSlist&& AOther) noexcept : FList(std::exchange(AOther.FList, nullptr)) {}

TCurlSlist& TCurlSlist::operator=(TCurlSlist&& AOther) noexcept
{
  if (this != &AOther) {
    curl_slist_free_all(FList);
    FList = std::exchange(AOther.FList, nullptr);
  }
  return *this;
}

void TCurlSlist::Append(const std::string& ALine)
{
  // On failure curl_slist_append returns null and leaves the old list intact, so FList is replaced
  // only on success.
  curl_slist* lList = curl_slist_append(FList, ALine.c_str());
  if (!lList)
    throw ECurlError(CURLE_OUT_OF_MEMORY, "libcurl could not store a request header");
  FList = lList;
}
