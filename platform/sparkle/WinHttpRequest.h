#pragma once
// What a WinHTTP request handle refers to: the request's transfer on the curl layer.

#include "platform/curl/CurlTransfer.h"
#include "platform/sparkle/WinHttp.h"

#include <string>
#include <utility>

struct TWinHttpRequest {
  // Raises ECurlError when no transfer can be made.
  TWinHttpRequest(std::string AMethod, std::string AUrl) : Transfer(std::move(AMethod), std::move(AUrl)) {}

  TCurlTransfer Transfer;
};
