/*
 * Defines the failure report behind FuzzCheck and the builder of an in-process service: a
 * compressing binary message and a channel with AEncryption, both handed over to a service with
 * the bank-code service's name.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "platform/remobjects/TROBinMessage.h"
#include "tests/support/InProcessChannel.h"

#include <cstdio>
#include <cstdlib>

void FuzzFailure(const std::string& AWhat)
{
  std::fprintf(stderr, "Fuzz property violated: %s\n", AWhat.c_str());
  std::abort();
}

std::unique_ptr<TFreeRORemoteService>
NewInProcessService(std::function<TROTransportResponse(const TBytes& ARequest)> AServer,
                    const TROEncryption& AEncryption)
{
  auto lMessage = std::make_unique<TROBinMessage>();
  lMessage->SetUseCompression(true);
  auto lChannel = std::make_unique<TInProcessChannel>(std::move(AServer));
  // Set before the move below, after which lChannel is empty.
  lChannel->Encryption() = AEncryption;
  auto lService = std::make_unique<TFreeRORemoteService>();
  lService->SetServiceName("TarvoBLZService");
  lService->SetMessage(std::move(lMessage));
  lService->SetChannel(std::move(lChannel));
  return lService;
}
