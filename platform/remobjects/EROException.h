#pragma once
// The errors of the remoting layer. Everything derives from EROException, itself an Exception.

#include "platform/rtl/SysUtils.h"

#include <string>

class EROException : public Exception {
public:
  using Exception::Exception;
};

// Bytes that claim to be a message but break its format: what was wrong, and where.
class EROInvalidMessage : public EROException {
public:
  using EROException::EROException;
};

// The transport could not deliver a message: an HTTP status, a body that is no message.
class EROTransportError : public EROException {
public:
  EROTransportError(const std::string& AMessage, int AStatusCode = 0);

  // 0 when no HTTP answer was received.
  int StatusCode() const { return FStatusCode; }

private:
  int FStatusCode;
};

// An answer that could not be opened with the receive key.
class EROEncryptionError : public EROException {
public:
  using EROException::EROException;
};

// The server's own error, carried by an exception message: its class name and its message.
class EROServerException : public EROException {
public:
  EROServerException(std::string AServerClassName, std::string AServerMessage, const std::string& AText);

  const std::string& ServerClassName() const { return FServerClassName; }
  const std::string& ServerMessage() const { return FServerMessage; }

private:
  std::string FServerClassName;
  std::string FServerMessage;
};
