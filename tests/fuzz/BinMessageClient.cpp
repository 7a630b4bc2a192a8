// The client reading an answer: the bytes arrive as the body of a 200 answer and go through the
// channel base (size limit, kind and status checks) into the binary message, read by the bank-code
// service's proxy for each of its operations, and by operations whose results are arrays of values,
// byte streams and structs. Whatever the bytes, the only way out is an error of
// the Exception family.

#include "tests/fuzz/FuzzSupport.h"

#include "ORM/ORM.Intf.AppServer.RO.h"
#include "platform/remobjects/TROBinMessage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  ORM_Intf_AppServer_RO_Initialization();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  const TBytes lAnswer = FuzzBytes(AData, ASize);
  const auto lService = NewInProcessService([&](const TBytes&) {
    return TROTransportResponse{200, TROBinMessage::cContentType, lAnswer};
  });
  const auto lProxy = InterfaceCast<ITarvoBLZService>(*lService);
  std::string lError;
  try {
    lProxy->BLZUpdateVerfuegbar(45838.5, lError);
  } catch (const Exception&) {
  }
  try {
    TDateTime lDatum = 45838.5;
    const auto lFile = lProxy->GetBLZDatei(lDatum, lError);
    FuzzCheck(lFile == nullptr || lFile->Size() <= static_cast<std::int64_t>(TROBinMessage::cMaxBodySize),
              "a Binary larger than any message body");
  } catch (const Exception&) {
  }
  const auto lDatabase = InterfaceCast<ITarvoAppServer2Service>(*lService);
  try {
    lDatabase->GetDatabases("Kennwort");
  } catch (const Exception&) {
  }
  try {
    lDatabase->MultiSelect(1, nullptr, 0, lError);
  } catch (const Exception&) {
  }
  try {
    lDatabase->MultiCreateNewId(1, lError);
  } catch (const Exception&) {
  }
  try {
    InterfaceCast<ITarvoUpdateService>(*lService)->GetVersionInfo(lError);
  } catch (const Exception&) {
  }
  return 0;
}
