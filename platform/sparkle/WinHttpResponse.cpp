/*
 * Answers the queries of THttpResponse from the TCurlResponse received. Headers are looked up by
 * name through CombinedHeaderValue, the length comes from the body held, and the body is handed
 * out as a copy, a view or a TBytesStream.
 */
#include "platform/sparkle/WinHttpResponse.h"

#include "platform/rtl/HeaderList.h"

#include <algorithm>
#include <cctype>

TWinHttpResponse::TWinHttpResponse(TCurlResponse AReceived) : FReceived(std::move(AReceived)) {}

// As the response's header set holds it: a name that came twice has its values joined.
std::string TWinHttpResponse::Received(const std::string& AName) const
{
  return CombinedHeaderValue(FReceived.Headers, AName);
}

std::int64_t TWinHttpResponse::ContentLength()
{
  // This is the size of the body held, which is already decoded, so it can differ from the
  // Content-Length the peer sent.
  return static_cast<std::int64_t>(FReceived.Body.size());
}

std::string TWinHttpResponse::ContentType()
{
  return Received("Content-Type");
}

std::string TWinHttpResponse::ContentEncoding()
{
  return Received("Content-Encoding");
}

int TWinHttpResponse::StatusCode()
{
  return static_cast<int>(FReceived.StatusCode);
}

std::string TWinHttpResponse::StatusReason()
{
  return FReceived.StatusReason;
}

bool TWinHttpResponse::Chunked()
{
  std::string lEncoding = Received("Transfer-Encoding");
  std::transform(lEncoding.begin(), lEncoding.end(), lEncoding.begin(),
                 [](unsigned char C) { return std::tolower(C); });
  // The search is a substring match after lower-casing, so "gzip, Chunked" counts as chunked.
  return lEncoding.find("chunked") != std::string::npos;
}

TBytes TWinHttpResponse::ContentAsBytes()
{
  // Returns the body by value, so every call makes a new copy.
  return FReceived.Body;
}

std::unique_ptr<TStream> TWinHttpResponse::CreateContentStream()
{
  return std::make_unique<TBytesStream>(FReceived.Body);
}

void TWinHttpResponse::LoadHeaders(THttpHeaders& AHeaders)
{
  // Every received header is added, duplicates included, so the base's header set sees each value.
  for (const auto& [lName, lValue] : FReceived.Headers)
    AHeaders.AddValue(lName, lValue);
}
