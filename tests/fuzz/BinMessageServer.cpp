// The server side reading a request: the test application server's dispatcher takes the bytes as
// the body of a POST, reads the message and the operation's values, and answers. It promises never
// to throw for what a client sent: a request it cannot read is answered 400 with a reason.

#include "tests/fuzz/FuzzSupport.h"

#include "tests/support/ROServerDispatcher.h"

#include "ORM/ORM.Intf.AppServer.RO.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Reads the values of the bank-code service's operations and of MultExecSQLParam (a statement list
// and its parameter lists) as the server does; other operations get a string and a Binary read.
void ReadAndAnswer(TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply&)
{
  if (ARequest.MessageName() == "MultExecSQLParam") {
    std::int64_t lSession = 0;
    std::unique_ptr<TSQLStringList> lStatements;
    std::unique_ptr<TParamMetaArray> lParams;
    bool lWithTrans = false;
    ARequest.Read("ASession", lSession);
    ARequest.Read("ASQLList", lStatements);
    ARequest.Read("AParams", lParams);
    ARequest.Read("AWithTrans", lWithTrans);
    AResponse.Write("Result", lStatements == nullptr ? 0 : lStatements->Count());
  } else if (ARequest.MessageName() == "BLZUpdateVerfuegbar" || ARequest.MessageName() == "GetBLZDatei") {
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

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  ORM_Intf_AppServer_RO_Initialization();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  TROServerDispatcher lServer(ReadAndAnswer);
  const TROTransportResponse lAnswer = lServer.Dispatch(FuzzBytes(AData, ASize));
  FuzzCheck(lAnswer.StatusCode == 200 || lAnswer.StatusCode == 400, "an answer other than 200 or 400");
  return 0;
}
