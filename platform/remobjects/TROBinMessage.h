#pragma once
// The binary message (docs/binary-message.md): a six-byte header of magic, kind and flags, then the
// body, zlib-compressed when UseCompression is on and the body has at least 4096 bytes.
//
// Client side: Initialize, Write, Finalize, WriteToBytes; then ReadFromBytes and Read.
// Server side: ReadFromBytes of a request (InterfaceName and MessageName are then set), Read; then
// InitializeResponse or InitializeException, Write, Finalize, WriteToBytes.

#include "platform/remobjects/IROMessage.h"
#include "platform/remobjects/TROStreamSerializer.h"

#include "platform/rtl/Classes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class TROBinMessage : public IROMessage {
public:
  // The largest uncompressed body written or accepted.
  static constexpr std::uint32_t cMaxBodySize = 64u * 1024 * 1024;
  // Bodies of this many bytes or more are compressed when UseCompression is on.
  static constexpr std::size_t cCompressionThreshold = 4096;
  static constexpr const char* cContentType = "application/octet-stream";

  bool UseCompression() const { return FUseCompression; }
  void SetUseCompression(bool AValue) { FUseCompression = AValue; }

  // A request; the library name is kept but not transmitted.
  void Initialize(IROTransportChannel& ATransportChannel, const std::string& ALibraryName,
                  const std::string& AInterfaceName, const std::string& AMessageName) override;
  // The server side, which this program never takes: the tests' application server and the fuzz
  // targets answer with it.
  // An answer to the request read last: values follow.
  void InitializeResponse();
  // An answer that raises the error AClassName with AMessage on the client; complete as it stands.
  void InitializeException(const std::string& AClassName, const std::string& AMessage);
  // Raises EROException for a body over cMaxBodySize.
  void Finalize() override;
  TBytes WriteToBytes() const override;

  bool IsMessage(const TBytes& ABytes) const override;
  void ReadFromBytes(TBytes AMessage) override;
  TROMessageKind MessageKind() const override { return FKind; }

  void UnsetAttributes(IROTransportChannel& ATransportChannel) override;
  void FreeStream() override;
  std::unique_ptr<IROMessage> Clone() const override;
  TROSerializer& Serializer() override { return FSerializer; }

  const std::string& LibraryName() const { return FLibraryName; }
  const std::string& InterfaceName() const { return FInterfaceName; }
  const std::string& MessageName() const { return FMessageName; }
  // The stream of the cycle in progress (what is being written, or the body received); null once freed.
  const TBytesStream* Stream() const { return FStream.get(); }
  // The bytes of the message received that no read has taken yet; 0 without a stream.
  std::int64_t UnreadBytes() const { return FStream ? FStream->Size() - FStream->Position() : 0; }

private:
  void StartWriting(TROMessageKind AKind);
  void LoadBody(TBytes AMessage, std::uint8_t AFlags);

  bool FUseCompression = false;
  bool FFinalized = false;
  TROMessageKind FKind = TROMessageKind::mkRequest;
  std::string FLibraryName;
  std::string FInterfaceName;
  std::string FMessageName;
  std::unique_ptr<TBytesStream> FStream;
  TROStreamSerializer FSerializer;
};
