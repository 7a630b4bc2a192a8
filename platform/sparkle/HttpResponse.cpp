/*
 * A response that loads its headers and content stream on first use, through LoadHeaders and
 * CreateContentStream, and keeps them. ContentAsBytes reads the whole stream into bytes, and
 * GetContentAsString and ContentView build on it.
 */
#include "platform/sparkle/HttpResponse.h"

namespace {

// Length of the valid UTF-8 sequence at AText[APos], 0 when it is not one.
std::size_t Utf8SequenceLength(const TBytes& AText, std::size_t APos)
{
  const std::uint8_t lLead = AText[APos];
  std::size_t lLength;
  std::uint32_t lMin;
  std::uint32_t lCode;
  if (lLead < 0x80)
    return 1;
  if ((lLead & 0xE0) == 0xC0) {
    lLength = 2, lMin = 0x80, lCode = lLead & 0x1F;
  } else if ((lLead & 0xF0) == 0xE0) {
    lLength = 3, lMin = 0x800, lCode = lLead & 0x0F;
  } else if ((lLead & 0xF8) == 0xF0) {
    lLength = 4, lMin = 0x10000, lCode = lLead & 0x07;
  } else {
    // Bytes 0x80 to 0xBF as a lead, and 0xF8 and above, start no sequence.
    return 0;
  }
  if (APos + lLength > AText.size())
    return 0;
  for (std::size_t i = 1; i < lLength; ++i) {
    if ((AText[APos + i] & 0xC0) != 0x80)
      return 0;
    lCode = (lCode << 6) | (AText[APos + i] & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF and surrogates.
  const bool lValid = lCode >= lMin && lCode <= 0x10FFFF && (lCode < 0xD800 || lCode > 0xDFFF);
  return lValid ? lLength : 0;
}

std::string DecodeUtf8(const TBytes& ABytes)
{
  std::string lText;
  lText.reserve(ABytes.size());
  for (std::size_t lPos = 0; lPos < ABytes.size();) {
    const std::size_t lLength = Utf8SequenceLength(ABytes, lPos);
    // Each bad byte gets its own U+FFFD (EF BF BD), so C0 80 becomes two.
    if (lLength == 0) {
      lText += "\xEF\xBF\xBD";
      ++lPos;
      continue;
    }
    lText.append(ABytes.begin() + static_cast<std::ptrdiff_t>(lPos),
                 ABytes.begin() + static_cast<std::ptrdiff_t>(lPos + lLength));
    lPos += lLength;
  }
  return lText;
}

} // namespace

THttpHeaders& THttpResponse::Headers()
{
  // The headers are built in a local and stored only after LoadHeaders returns, so a load that
  // raises leaves FHeaders empty and the next call tries again.
  if (!FHeaders) {
    auto lHeaders = std::make_unique<THttpHeaders>();
    LoadHeaders(*lHeaders);
    FHeaders = std::move(lHeaders);
  }
  return *FHeaders;
}

TStream& THttpResponse::ContentAsStream()
{
  if (!FContentStream)
    FContentStream = CreateContentStream();
  return *FContentStream;
}

TBytes THttpResponse::ContentAsBytes()
{
  TStream& lStream = ContentAsStream();
  // The stream's position is saved and restored, so a caller reading ContentAsStream keeps its
  // place.
  const std::int64_t lPosition = lStream.Position();
  TBytes lBytes(static_cast<std::size_t>(lStream.Size()));
  lStream.SetPosition(0);
  lStream.ReadBuffer(lBytes.data(), static_cast<std::int64_t>(lBytes.size()));
  lStream.SetPosition(lPosition);
  return lBytes;
}

std::string THttpResponse::GetContentAsString()
{
  return DecodeUtf8(ContentAsBytes());
}

const TPeerTextGate& THttpResponse::PeerTextGate()
{
  static const TPeerTextGate lNothingSent;
  return lNothingSent;
}

std::span<const std::uint8_t> THttpResponse::ContentView()
{
  // Copied once; later views point into the same cached bytes.
  if (!FContentCopy)
    FContentCopy = ContentAsBytes();
  return *FContentCopy;
}
