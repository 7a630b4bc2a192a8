/*
 * Reads and writes the binary message. Writing begins in Initialize, InitializeResponse or
 * InitializeException: each calls StartWriting, which puts the six-byte header into a new stream
 * and points the serializer at it. Values are then written through the serializer, Finalize checks
 * the size and may compress, and WriteToBytes copies the result out. Reading goes through
 * ReadFromBytes, which checks the header, loads the body (decompressed when flagged) into a new
 * stream and reads the request names or raises the server's error. FStream and FSerializer are
 * shared state: the serializer always refers to the current stream, and FreeStream detaches both.
 */
#include "platform/remobjects/TROBinMessage.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/ROCompression.h"

#include "platform/rtl/PeerText.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The same four bytes start every message written here, and IsMessage and CheckHeader look for
// them.
constexpr std::array<std::uint8_t, 4> cMagic = {'T', 'R', 'B', '1'};
constexpr std::size_t cHeaderSize = 6;
constexpr std::size_t cStatedSizeSize = 4;
constexpr std::uint8_t cFlagCompressed = 0x01;

// Every format error in a received message ends here, so each one is an EROInvalidMessage with a
// common prefix.
[[noreturn]] void Malformed(const std::string& AProblem)
{
  throw EROInvalidMessage("Malformed RemObjects message: " + AProblem);
}

std::string Hex(std::uint8_t AByte)
{
  // Five chars hold "0x", two hex digits and the terminator, so 2 becomes "0x02".
  char lText[5];
  std::snprintf(lText, sizeof lText, "0x%02X", AByte);
  return lText;
}

std::uint32_t LoadUInt32(const std::uint8_t* ABytes)
{
  // Little-endian: the bytes 0x10 0x27 0x00 0x00 give 10000. The top byte is widened to 32 bits
  // before the shift by 24, so a byte of 0x80 or more does not shift into the sign of an int.
  return ABytes[0] | (ABytes[1] << 8) | (ABytes[2] << 16) | (std::uint32_t{ABytes[3]} << 24);
}

void CheckHeader(const TBytes& AMessage)
{
  if (AMessage.size() < cHeaderSize)
    Malformed("its " + std::to_string(AMessage.size()) + " bytes are too short for the 6-byte header");
  if (!std::equal(cMagic.begin(), cMagic.end(), AMessage.begin()))
    Malformed("it does not begin with the magic \"TRB1\"");
  // Only kinds 1 to 3 pass, so the cast in ReadFromBytes gets no other value.
  if (AMessage[4] < 1 || AMessage[4] > 3)
    Malformed("unknown message kind " + std::to_string(AMessage[4]));
  // Bit 0 is the only known flag, so flags 0x03 are rejected because bit 1 is left after masking.
  if ((AMessage[5] & ~cFlagCompressed) != 0)
    Malformed("unknown flags " + Hex(AMessage[5]));
}

} // namespace

void TROBinMessage::StartWriting(TROMessageKind AKind)
{
  FKind = AKind;
  FFinalized = false;
  FStream = std::make_unique<TBytesStream>();
  // The flags byte starts at 0; only Finalize can set the compressed flag.
  const std::uint8_t lHeader[cHeaderSize] = {
      cMagic[0], cMagic[1], cMagic[2], cMagic[3], static_cast<std::uint8_t>(AKind), 0};
  FStream->WriteBuffer(lHeader, sizeof lHeader);
  FSerializer.SetStorageRef(FStream.get());
}

void TROBinMessage::Initialize(IROTransportChannel& ATransportChannel, const std::string& ALibraryName,
                               const std::string& AInterfaceName, const std::string& AMessageName)
{
  FLibraryName = ALibraryName;
  FInterfaceName = AInterfaceName;
  FMessageName = AMessageName;
  // The content type is set on the channel's attributes; UnsetAttributes later clears them.
  ATransportChannel.Attributes().ContentType = cContentType;
  StartWriting(TROMessageKind::mkRequest);
  // These two strings open every request body in this order, and ReadFromBytes reads them back in
  // the same order.
  FSerializer.WriteUnicodeString("InterfaceName", FInterfaceName);
  FSerializer.WriteUnicodeString("MessageName", FMessageName);
}

void TROBinMessage::InitializeResponse()
{
  StartWriting(TROMessageKind::mkResponse);
}

void TROBinMessage::InitializeException(const std::string& AClassName, const std::string& AMessage)
{
  StartWriting(TROMessageKind::mkException);
  FSerializer.WriteUnicodeString("ClassName", AClassName);
  FSerializer.WriteUnicodeString("Message", AMessage);
}

void TROBinMessage::Finalize()
{
  if (FStream == nullptr)
    throw EROException("The message was not initialised before it was finalised");
  // The size excludes the header, so the limit and the threshold apply to the body alone.
  const auto lBodySize = static_cast<std::size_t>(FStream->Size()) - cHeaderSize;
  if (lBodySize > cMaxBodySize)
    throw EROException("The message body of " + std::to_string(lBodySize) + " bytes exceeds the limit of " +
                       std::to_string(cMaxBodySize) + " bytes");
  // Example: with compression on, a body of 10000 bytes (at least 4096) becomes the header with
  // flags 0x01, the stated size 0x10 0x27 0x00 0x00, then the zlib data. A body of 4095 bytes
  // stays as written, with flags 0.
  if (FUseCompression && lBodySize >= cCompressionThreshold) {
    // The body is compressed before the stream is cut back to the header, because the input points
    // into the stream's own memory.
    const TBytes lCompressed = ZCompress(FStream->Memory() + cHeaderSize, lBodySize);
    FStream->SetSize(cHeaderSize);
    FStream->Memory()[5] = cFlagCompressed;
    const std::uint8_t lStated[cStatedSizeSize] = {
        static_cast<std::uint8_t>(lBodySize), static_cast<std::uint8_t>(lBodySize >> 8),
        static_cast<std::uint8_t>(lBodySize >> 16), static_cast<std::uint8_t>(lBodySize >> 24)};
    // After SetSize the stated size is written right after the header, and the compressed bytes
    // follow it.
    FStream->SetPosition(cHeaderSize);
    FStream->WriteBuffer(lStated, sizeof lStated);
    FStream->WriteBuffer(lCompressed.data(), static_cast<std::int64_t>(lCompressed.size()));
  }
  FFinalized = true;
}

TBytes TROBinMessage::WriteToBytes() const
{
  // Compression and the flag byte are applied only in Finalize, so sending before it would send an
  // unfinished message.
  if (FStream == nullptr || !FFinalized)
    throw EROException("The message was not finalised before it was sent");
  return TBytes(FStream->Memory(), FStream->Memory() + FStream->Size());
}

bool TROBinMessage::IsMessage(const TBytes& ABytes) const
{
  // Only the magic is tested here; ReadFromBytes checks the kind, the flags and the sizes.
  return ABytes.size() >= cMagic.size() && std::equal(cMagic.begin(), cMagic.end(), ABytes.begin());
}

void TROBinMessage::LoadBody(TBytes AMessage, std::uint8_t AFlags)
{
  if ((AFlags & cFlagCompressed) == 0) {
    // CheckHeader has already ensured at least six bytes, so this subtraction cannot wrap.
    if (AMessage.size() - cHeaderSize > cMaxBodySize)
      Malformed("its body of " + std::to_string(AMessage.size() - cHeaderSize) + " bytes exceeds the limit of " +
                std::to_string(cMaxBodySize) + " bytes");
    // An uncompressed message keeps its buffer, header included; reads start just past the header.
    FStream = std::make_unique<TBytesStream>(std::move(AMessage));
    FStream->SetPosition(cHeaderSize);
    return;
  }
  if (AMessage.size() < cHeaderSize + cStatedSizeSize)
    Malformed("it ends inside the stated size of its compressed body");
  const std::uint32_t lStated = LoadUInt32(AMessage.data() + cHeaderSize);
  if (lStated > cMaxBodySize)
    Malformed("it states a body of " + std::to_string(lStated) + " bytes, more than the limit of " +
              std::to_string(cMaxBodySize) + " bytes");
  const std::size_t lCompressedSize = AMessage.size() - cHeaderSize - cStatedSizeSize;
  // zlib's compressBound is the most that any input of cMaxBodySize bytes can compress to, so a
  // longer compressed body cannot be valid and is rejected before any decompression work.
  if (lCompressedSize > compressBound(cMaxBodySize))
    Malformed("its compressed body of " + std::to_string(lCompressedSize) +
              " bytes is larger than any body within "
              "the limit compresses to");
  // Here the stream holds only the decompressed body, so it starts at position 0 with no header.
  FStream = std::make_unique<TBytesStream>(
      ZDecompress(AMessage.data() + cHeaderSize + cStatedSizeSize, lCompressedSize, lStated));
}

void TROBinMessage::ReadFromBytes(TBytes AMessage)
{
  // The old stream is freed first, so a message that fails the checks below leaves no stream
  // behind.
  FreeStream();
  FFinalized = false;
  CheckHeader(AMessage);
  const auto lKind = static_cast<TROMessageKind>(AMessage[4]);
  const std::uint8_t lFlags = AMessage[5];
  LoadBody(std::move(AMessage), lFlags);
  // The kind is stored only after the body has loaded, so a failed load leaves the previous kind
  // in place.
  FKind = lKind;
  FSerializer.SetStorageRef(FStream.get());
  // After a request the stream stands at the first value. A response is not read here, so its
  // values start at the body's beginning. An exception is read and raised at once.
  if (FKind == TROMessageKind::mkRequest) {
    FSerializer.ReadUnicodeString("InterfaceName", FInterfaceName);
    FSerializer.ReadUnicodeString("MessageName", FMessageName);
  } else if (FKind == TROMessageKind::mkException) {
    std::string lClassName;
    std::string lMessage;
    FSerializer.ReadUnicodeString("ClassName", lClassName);
    FSerializer.ReadUnicodeString("Message", lMessage);
    // A server's text may run to the message's limit; what is shown of it must not. The channel that
    // carried the answer shows it again through its own gate, which knows the credentials it sent.
    const TPeerTextGate lGate;
    std::string lText = lGate.Line(lClassName) + ": " + lGate.Text(lMessage);
    throw EROServerException(std::move(lClassName), std::move(lMessage), lText);
  }
}

void TROBinMessage::UnsetAttributes(IROTransportChannel& ATransportChannel)
{
  // Every attribute goes back to its default, including the content type that Initialize set.
  ATransportChannel.Attributes() = {};
}

void TROBinMessage::FreeStream()
{
  // The serializer is detached before the stream is destroyed, so it never refers to a freed
  // stream.
  FSerializer.SetStorageRef(nullptr);
  FStream.reset();
}

std::unique_ptr<IROMessage> TROBinMessage::Clone() const
{
  // Only the compression setting is copied; the clone starts with no stream, no names and the
  // default kind.
  auto lClone = std::make_unique<TROBinMessage>();
  lClone->SetUseCompression(FUseCompression);
  return lClone;
}
