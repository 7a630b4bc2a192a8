#pragma once
// A request as the HTTP client's hooks see it: method, URI, headers and the content buffer.

#include "platform/rtl/Types.h"
#include "platform/sparkle/HttpHeaders.h"

#include <cstdint>
#include <string>

class THttpRequest {
public:
  THttpRequest(std::string AMethod, std::string AUri);

  const std::string& Method() const { return FMethod; }
  const std::string& Uri() const { return FUri; }
  THttpHeaders& Headers() { return FHeaders; }
  const THttpHeaders& Headers() const { return FHeaders; }

  // The body; ContentLength 0 means the request has none.
  const std::uint8_t* ContentBuffer() const { return FContent.data(); }
  std::int64_t ContentLength() const { return static_cast<std::int64_t>(FContent.size()); }
  const TBytes& Content() const { return FContent; }
  void SetContent(TBytes AContent) { FContent = std::move(AContent); }

private:
  std::string FMethod;
  std::string FUri;
  THttpHeaders FHeaders;
  TBytes FContent;
};
