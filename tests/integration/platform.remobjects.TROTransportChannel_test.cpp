/*
 * Checks where the limit on answer size is enforced, for both the WinInet and the Synapse HTTP
 * channel. A scripted server answers each call with a gzip body that decodes to a chosen number of
 * zero bytes. An answer of exactly cMaxAnswerSize must reach the channel base, which then fails
 * because zeros hold no message. One byte more must instead be stopped with the size-limit error.
 * Each case builds its channel through the factory in its parameter, so both transports face the
 * same checks.
 */
#include "platform/remobjects/TROTransportChannel.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TROBinMessage.h"
#include "platform/remobjects/TROSynapseHTTPChannel.h"
#include "platform/remobjects/TROWinInetHTTPChannel.h"

#include "tests/support/Compressed.h"
#include "tests/support/Environment.h"
#include "tests/support/ScriptedPeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

struct THttpChannelCase {
  const char* Name;
  std::function<std::unique_ptr<TROTransportChannel>()> Make;
};

void PrintTo(const THttpChannelCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class HttpChannelAnswerSize : public testing::TestWithParam<THttpChannelCase> {
protected:
  // The error of a call whose answer decodes to ASize bytes that hold no message.
  std::string FailureForAnswerOf(std::size_t ASize)
  {
    // Compressed zeros keep the bytes on the wire small while the decoded size is exactly ASize.
    const std::string lBody = GzipOfZeros(ASize);
    // The lambda holds lBody by reference; lBody is declared before lServer, so it outlives the
    // peer that uses it.
    TScriptedPeer lServer([&lBody](TPeerConnection& AConnection) {
      if (!AConnection.ReadRequest())
        return;
      AConnection.Write(
          HttpAnswer("200 OK", lBody, "Content-Type: application/octet-stream\r\nContent-Encoding: gzip\r\n"));
      // Keeps the connection open until the client closes it, so the server does not end the
      // exchange first.
      AConnection.WaitForClose();
    });
    const std::unique_ptr<TROTransportChannel> lChannel = GetParam().Make();
    FUrl = "http://" + lServer.Address() + "/bin";
    lChannel->SetTargetURL(FUrl);
    TROBinMessage lMessage;
    lMessage.Initialize(*lChannel, "Lib", "Service", "Operation");
    lMessage.Finalize();
    try {
      lChannel->Dispatch(lMessage);
    } catch (const EROTransportError& E) {
      return E.what();
    }
    // Dispatch returned normally. The empty string returned then also fails the caller's search
    // for the expected text.
    ADD_FAILURE() << "the call succeeded";
    return {};
  }

  // Lives as long as the fixture, so whatever proxy environment it sets stays in force for the
  // whole case.
  TScopedProxyEnvironment FEnvironment;
  std::string FUrl;
};

// Every answer the channel base takes must come through its transport: the base, not the transport,
// refuses what is too large to be a message.
TEST_P(HttpChannelAnswerSize, TransportTakesTheLargestAnswerTheChannelTakes)
{
  // At exactly the maximum, the only failure allowed is the base's own, proving the transport
  // passed the full answer through.
  const std::string lText = FailureForAnswerOf(TROTransportChannel::cMaxAnswerSize);
  EXPECT_NE(lText.find("without a RemObjects message"), std::string::npos) << lText;
}

TEST_P(HttpChannelAnswerSize, TransportStopsOneBytePastIt)
{
  // For cMaxAnswerSize + 1, the error must quote the limit itself as a byte count.
  const std::string lText = FailureForAnswerOf(TROTransportChannel::cMaxAnswerSize + 1);
  EXPECT_NE(lText.find(" exceeds the limit of " + std::to_string(TROTransportChannel::cMaxAnswerSize) + " bytes"),
            std::string::npos)
      << lText;
}

INSTANTIATE_TEST_SUITE_P(
    Channels, HttpChannelAnswerSize,
    testing::Values(THttpChannelCase{"WinInet", [] { return std::make_unique<TROWinInetHTTPChannel>(); }},
                    THttpChannelCase{"Synapse", [] { return std::make_unique<TROSynapseHTTPChannel>(); }}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
