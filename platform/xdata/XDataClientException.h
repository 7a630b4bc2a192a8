#pragma once
// The XData client's errors. Messages name the request URI and, where there was one, the status.

#include "platform/rtl/SysUtils.h"

#include <string>

class EXDataClientException : public Exception {
public:
  using Exception::Exception;
};

// The server answered with an error. The message holds the status, and the server's error code and
// message when its answer held an error object.
class EXDataClientRequestException : public EXDataClientException {
public:
  EXDataClientRequestException(const std::string& AMessage, int AStatusCode);

  int StatusCode() const { return FStatusCode; }

private:
  int FStatusCode;
};

// A service operation was answered with a status other than 200, 201, 204 and 404.
class EXDataOperationRequestException : public EXDataClientRequestException {
public:
  using EXDataClientRequestException::EXDataClientRequestException;
};

// The answer is not what the convention promises: no JSON, no result, a value of the wrong kind.
class EXDataResponseException : public EXDataClientException {
public:
  using EXDataClientException::EXDataClientException;
};
