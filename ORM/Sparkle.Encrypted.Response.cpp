/*
 * Wraps a received response whose body is encrypted. The constructor moves the response in,
 * decrypts its body into an owned byte stream and copies its headers into this object's own set.
 * If any step throws, it hands the response back through the caller's pointer. The body accessors
 * then read that stream, and the rest forward to the received response.
 */
#include "ORM/Sparkle.Encrypted.Response.h"

#include "RTL/RTL.Func.Bytes.h"

TEncryptedHttpResponse::TEncryptedHttpResponse(std::unique_ptr<THttpResponse>& AOrig, const TDecryptFunc& ADecrypt)
{
  FOrig = std::move(AOrig);
  try {
    FBytes = std::make_unique<TBytesStream>(ADecrypt(FOrig->ContentAsBytes()));
    // The first access to the own set loads it from FOrig; storing a name it holds replaces the value.
    THttpHeaders& lHeaders = Headers();
    for (const auto& [lName, lValue] : FOrig->Headers())
      lHeaders.SetValue(lName, lValue);
  } catch (...) {
    // Moving the pointer back before rethrowing is what leaves the caller's AOrig holding the
    // received response.
    AOrig = std::move(FOrig);
    throw;
  }
}

std::int64_t TEncryptedHttpResponse::ContentLength()
{
  return FBytes->Size();
}

std::unique_ptr<TStream> TEncryptedHttpResponse::CreateContentStream()
{
  // Each call gives a new stream over a copy of the plaintext, apart from FBytes and its position.
  return std::make_unique<TBytesStream>(ContentAsBytes());
}

std::string TEncryptedHttpResponse::ContentType()
{
  return FOrig->ContentType();
}

std::string TEncryptedHttpResponse::ContentEncoding()
{
  return FOrig->ContentEncoding();
}

int TEncryptedHttpResponse::StatusCode()
{
  return FOrig->StatusCode();
}

std::string TEncryptedHttpResponse::StatusReason()
{
  return FOrig->StatusReason();
}

void TEncryptedHttpResponse::LoadHeaders(THttpHeaders& AHeaders)
{
  LoadHeadersOf(*FOrig, AHeaders);
}

bool TEncryptedHttpResponse::Chunked()
{
  return FOrig->Chunked();
}

TBytes TEncryptedHttpResponse::ContentAsBytes()
{
  return StreamToBytes(*FBytes);
}

std::span<const std::uint8_t> TEncryptedHttpResponse::ContentView()
{
  // The span points into FBytes' own memory, so it is valid only while that stream stays
  // unchanged.
  return {FBytes->Memory(), static_cast<std::size_t>(FBytes->Size())};
}

TStream& TEncryptedHttpResponse::ContentAsStream()
{
  return *FBytes;
}

std::string TEncryptedHttpResponse::GetContentAsString()
{
  return THttpResponse::GetContentAsString();
}

const TPeerTextGate& TEncryptedHttpResponse::PeerTextGate()
{
  return FOrig->PeerTextGate();
}
