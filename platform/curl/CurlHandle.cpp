/*
 * Creates the owned easy handle after a once-per-process libcurl global initialisation, and grows
 * an owned header list line by line, raising ECurlError whenever curl cannot initialise, create or
 * store.
 */
#include "platform/curl/CurlHandle.h"

#include "platform/curl/CurlError.h"

#include <mutex>

namespace {

void GlobalInit()
{
  static std::once_flag lOnce;
  static CURLcode lResult = CURLE_OK;
  // The result stays in a static, so a failed global initialisation is raised again on every later
  // call rather than retried.
  std::call_once(lOnce, [] { lResult = Curl().GlobalInit(CURL_GLOBAL_DEFAULT); });
  if (lResult != CURLE_OK)
    throw ECurlError(lResult, std::string("libcurl could not be initialised: ") + Curl().EasyStrerror(lResult));
}

} // namespace

TCurlHandle::TCurlHandle()
{
  GlobalInit();
  FHandle.reset(Curl().EasyInit());
  if (!FHandle)
    throw ECurlError(CURLE_FAILED_INIT, "libcurl could not create a transfer handle");
}

void TCurlSlist::Append(const std::string& ALine)
{
  curl_slist* lList = Curl().SlistAppend(FList.get(), ALine.c_str());
  if (!lList)
    throw ECurlError(CURLE_OUT_OF_MEMORY, "libcurl could not store a request header");
  // curl appends to a list it was given and makes one when given none.
  if (!FList)
    FList.reset(lList);
}
