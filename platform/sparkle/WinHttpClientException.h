#pragma once
// A request of the WinHTTP engine failed: the error code and its text, the failing hop and where.

#include "platform/rtl/SysUtils.h"

class EWinHttpClientException : public Exception {
public:
  EWinHttpClientException(int AErrorCode, const std::string& AMessage);

  // The transport's error code: libcurl's CURLcode of the failure.
  int ErrorCode() const { return FErrorCode; }

private:
  int FErrorCode;
};
