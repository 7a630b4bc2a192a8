#include "platform/curl/CurlHandle.h"

#include "platform/curl/CurlError.h"
#include "platform/curl/CurlLibrary.h"

#include <mutex>
#include <utility>

namespace {

void GlobalInit()
{
  static std::once_flag lOnce;
  static CURLcode lResult = CURLE_OK;
  std::call_once(lOnce, [] { lResult = Curl().GlobalInit(CURL_GLOBAL_DEFAULT); });
  if (lResult != CURLE_OK)
    throw ECurlError(lResult, std::string("libcurl could not be initialised: ") + Curl().EasyStrerror(lResult));
}

} // namespace

TCurlHandle::TCurlHandle()
{
  GlobalInit();
  FHandle = Curl().EasyInit();
  if (!FHandle)
    throw ECurlError(CURLE_FAILED_INIT, "libcurl could not create a transfer handle");
}

TCurlHandle::~TCurlHandle()
{
  if (FHandle)
    Curl().EasyCleanup(FHandle);
}

TCurlHandle::TCurlHandle(TCurlHandle&& AOther) noexcept : FHandle(std::exchange(AOther.FHandle, nullptr)) {}

TCurlHandle& TCurlHandle::operator=(TCurlHandle&& AOther) noexcept
{
  if (this != &AOther) {
    if (FHandle)
      Curl().EasyCleanup(FHandle);
    FHandle = std::exchange(AOther.FHandle, nullptr);
  }
  return *this;
}

TCurlSlist::~TCurlSlist()
{
  if (FList)
    Curl().SlistFreeAll(FList);
}

TCurlSlist::TCurlSlist(TCurlSlist&& AOther) noexcept : FList(std::exchange(AOther.FList, nullptr)) {}

TCurlSlist& TCurlSlist::operator=(TCurlSlist&& AOther) noexcept
{
  if (this != &AOther) {
    if (FList)
      Curl().SlistFreeAll(FList);
    FList = std::exchange(AOther.FList, nullptr);
  }
  return *this;
}

void TCurlSlist::Append(const std::string& ALine)
{
  curl_slist* lList = Curl().SlistAppend(FList, ALine.c_str());
  if (!lList)
    throw ECurlError(CURLE_OUT_OF_MEMORY, "libcurl could not store a request header");
  FList = lList;
}
