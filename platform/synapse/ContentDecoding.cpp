#include "platform/synapse/ContentDecoding.h"

#include "platform/rtl/ZLib.h"
#include "platform/synapse/ESynapseError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace {

// Each coding may inflate the body up to the limit again: a long list would decode for minutes.
constexpr std::size_t cMaxCodings = 5;

[[noreturn]] void Fail(const std::string& AReason)
{
  throw ESynapseError(TSynaFailure::Content, AReason);
}

std::vector<std::string> Codings(const std::string& AHeader)
{
  std::vector<std::string> lCodings;
  std::string lCoding;
  for (const char C : AHeader + ",") {
    if (C == ',') {
      if (!lCoding.empty() && lCoding != "identity")
        lCodings.push_back(lCoding);
      lCoding.clear();
    } else if (C != ' ' && C != '\t') {
      lCoding += static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    }
  }
  return lCodings;
}

// RFC 1952: a gzip member begins with the bytes 1F 8B.
bool StartsGzipMember(const z_stream& AStream)
{
  return AStream.avail_in >= 2 && AStream.next_in[0] == 0x1F && AStream.next_in[1] == 0x8B;
}

// RFC 1950: compression method 8 and a header checksum divisible by 31.
bool HasZlibHeader(const TBytes& ABody)
{
  return ABody.size() >= 2 && (ABody[0] & 0x0F) == 8 && ((ABody[0] << 8) | ABody[1]) % 31 == 0;
}

TBytes Inflate(const TBytes& ABody, int AWindowBits, const std::string& ACoding, std::size_t ALimit)
{
  const TInflateStream lInflater = NewInflateStream(AWindowBits);
  if (!lInflater)
    Fail("zlib could not be initialised");
  z_stream& lStream = *lInflater;
  lStream.next_in = const_cast<Bytef*>(ABody.data());
  lStream.avail_in = static_cast<uInt>(ABody.size());
  TBytes lResult;
  std::array<Bytef, 16384> lChunk;
  for (;;) {
    lStream.next_out = lChunk.data();
    lStream.avail_out = lChunk.size();
    const int lCode = inflate(&lStream, Z_NO_FLUSH);
    lResult.insert(lResult.end(), lChunk.data(), lChunk.data() + (lChunk.size() - lStream.avail_out));
    if (lResult.size() > ALimit)
      Fail("the decoded body exceeds the limit of " + std::to_string(ALimit) + " bytes");
    if (lCode == Z_STREAM_END) {
      if (lStream.avail_in == 0)
        return lResult;
      // A gzip body may hold several members, one after the other; anything else is not the body's.
      if (ACoding != "gzip" || !StartsGzipMember(lStream) || inflateReset(&lStream) != Z_OK)
        Fail("the " + ACoding + " body holds data after the end of its compressed stream");
      continue;
    }
    if (lCode == Z_BUF_ERROR && lStream.avail_in == 0)
      Fail("the " + ACoding + " body ends before its compressed stream does");
    if (lCode != Z_OK)
      Fail("the " + ACoding +
           " body is damaged: " + (lStream.msg ? lStream.msg : "zlib error " + std::to_string(lCode)));
  }
}

// Empty for a coding that is not known.
std::optional<TBytes> DecodeOne(const std::string& ACoding, const TBytes& ABody, std::size_t ALimit)
{
  if (ACoding == "gzip" || ACoding == "x-gzip")
    return Inflate(ABody, 16 + MAX_WBITS, "gzip", ALimit);
  if (ACoding == "deflate")
    return Inflate(ABody, HasZlibHeader(ABody) ? MAX_WBITS : -MAX_WBITS, "deflate", ALimit);
  return std::nullopt;
}

} // namespace

TBytes DecodeContent(const std::string& AContentEncoding, TBytes ABody, std::size_t ALimit, const TShowPeerText& AShow)
{
  std::vector<std::string> lCodings = Codings(AContentEncoding);
  if (lCodings.size() > cMaxCodings)
    Fail("the body is encoded " + std::to_string(lCodings.size()) + " times, more than the limit of " +
         std::to_string(cMaxCodings) + " codings");
  std::reverse(lCodings.begin(), lCodings.end());
  for (const std::string& lCoding : lCodings) {
    if (ABody.empty())
      break;
    std::optional<TBytes> lDecoded = DecodeOne(lCoding, ABody, ALimit);
    // The header as the peer sent it: what must stay hidden is found there, not in a piece of it.
    if (!lDecoded)
      Fail("the content encoding '" + AShow(AContentEncoding) + "' is not supported");
    ABody = std::move(*lDecoded);
  }
  return ABody;
}
