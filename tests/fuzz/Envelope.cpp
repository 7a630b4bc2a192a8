// The envelope opener, on its own and in the channel. The bytes are taken three ways:
// - as an envelope received under the day key: opening gives a message or nothing, and raises
//   nothing; in the channel, only errors of the Exception family come out;
// - as a message that is sealed and opened again: it must come back unchanged;
// - sealed, then with one byte changed (chosen by the input): it must no longer open.

#include "tests/fuzz/FuzzSupport.h"

#include "ORM/ORM.Intf.AppServer.RO.h"
#include "platform/remobjects/TROBinMessage.h"
#include "platform/remobjects/TROEnvelope.h"

#include <cstddef>
#include <cstdint>

namespace {

void ReceiveAsEnvelope(const TBytes& ABytes)
{
  const auto lOpened = TROEnvelope::Open(ABytes, cFuzzKeyText);
  FuzzCheck(!lOpened || lOpened->size() + 32 == ABytes.size(), "an opened message of the wrong size");
  const auto lService = NewInProcessService(
      [&](const TBytes&) {
        return TROTransportResponse{200, TROBinMessage::cContentType, ABytes};
      },
      {TROEncryptionMethod::tetRijndael, cFuzzKeyText, cFuzzKeyText});
  std::string lError;
  try {
    InterfaceCast<ITarvoBLZService>(*lService)->BLZUpdateVerfuegbar(45838.5, lError);
  } catch (const Exception&) {
  }
}

void SealAndOpen(const TBytes& ABytes)
{
  TBytes lSealed = TROEnvelope::Seal(ABytes, cFuzzKeyText);
  const auto lOpened = TROEnvelope::Open(lSealed, cFuzzKeyText);
  FuzzCheck(lOpened && *lOpened == ABytes, "a sealed message did not open to itself");
  const std::size_t lAt = ABytes.empty() ? 0 : ABytes[0] % lSealed.size();
  lSealed[lAt] ^= 0x01;
  FuzzCheck(!TROEnvelope::Open(lSealed, cFuzzKeyText), "a changed envelope still opened");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  ORM_Intf_AppServer_RO_Initialization();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  const TBytes lBytes = FuzzBytes(AData, ASize);
  ReceiveAsEnvelope(lBytes);
  SealAndOpen(lBytes);
  return 0;
}
