// The server side reading a request: the test application server's dispatcher takes the bytes as
// the body of a POST, reads the message and the operation's values, and answers. It promises never
// to throw for what a client sent: a request it cannot read is answered 400 with a reason.

#include "tests/fuzz/FuzzSupport.h"

#include "tests/support/ROServerDispatcher.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Reads the values of the bank-code service's operations as the server does; other operations get
// a string and a Binary read, the other kinds the request may carry.
void ReadAndAnswer(TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply&)
{
  if (ARequest.MessageName() == "BLZUpdateVerfuegbar" || ARequest.MessageName() == "GetBLZDatei") {
    TDateTime lDatum = 0;
    ARequest.Read("Datum", lDatum, paIsDateTime);
    AResponse.Write("Result", true);
  } else {
    std::string lText;
    std::unique_ptr<TROBinaryMemoryStream> lBinary;
    ARequest.Read("Text", lText);
    ARequest.Read("Binary", lBinary);
    AResponse.Write("Result", lText);
  }
  AResponse.Write("AError", std::string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  TROServerDispatcher lServer(ReadAndAnswer);
  const TROTransportResponse lAnswer = lServer.Dispatch(FuzzBytes(AData, ASize));
  FuzzCheck(lAnswer.StatusCode == 200 || lAnswer.StatusCode == 400, "an answer other than 200 or 400");
  return 0;
}
