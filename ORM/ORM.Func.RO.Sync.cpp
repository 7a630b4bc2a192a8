/*
 * Builds RemObjects remote services for the application server and picks their endpoints.
 * RemObjectsURLFor takes an address from three banks of five, held in one function-local static;
 * GetRemObjectsURL feeds it the process's build flags. CreateRemoteService gives a new service a
 * compressing binary message, then a channel from CreateChannel, which chooses WinInet or Synapse
 * by kind. Both channel builders apply the same encryption rule and copy the proxy credentials,
 * but only Synapse also receives the proxy host and port.
 */
#include "ORM/ORM.Func.RO.Sync.h"

#include "RTL/RTL.Func.Proxy.h"
#include "platform/remobjects/TROBinMessage.h"
#include "platform/synapse/SSLOpenSSL.h"

#include "platform/rtl/Random.h"
#include "platform/rtl/SysUtils.h"

namespace {

const char* const cServer1 = "https://appserver1.tarvo.example/TarvoAppServerISAPI6.dll/bin";
const char* const cServer2 = "https://appserver2.tarvo.example/TarvoAppServerISAPI6.dll/bin";
const char* const cBetaA = "http://beta-a.tarvo.example/appserver/appserver.dll/bin";
const char* const cBetaB = "http://beta-b.tarvo.example/appserver/appserver.dll/bin";
const char* const cBetaC = "http://beta-c.tarvo.example/appserver/appserver.dll/bin";
const char* const cDevelopment = "http://dev.tarvo.example/appserver/appserver.dll/bin";
// Only WinInet channels are given this user agent; the Synapse builder sets none.
const char* const cWinInetUserAgent = "RemObjects SDK";

// Index by index, the release bank alternates the two production servers (indices 0 and 2 on the
// first, 1, 3 and 4 on the second), beta spreads over three hosts, and debug is one host for all
// five.
TRemObjectsEndpointBanks DefaultBanks()
{
  return {{cServer1, cServer2, cServer1, cServer2, cServer2},
          {cBetaA, cBetaB, cBetaC, cBetaB, cBetaC},
          {cDevelopment, cDevelopment, cDevelopment, cDevelopment, cDevelopment}};
}

// Rijndael under both keys when both are given; no encryption otherwise.
void ApplyEncryption(TROTransportChannel& AChannel, const std::string& ASendKey, const std::string& ARecvKey)
{
  TROEncryption& lEncryption = AChannel.Encryption();
  // An empty key on either side switches encryption off entirely, so a channel never encrypts in
  // one direction only.
  if (ASendKey.empty() || ARecvKey.empty()) {
    lEncryption.EncryptionMethod = TROEncryptionMethod::tetNone;
    return;
  }
  lEncryption.EncryptionMethod = TROEncryptionMethod::tetRijndael;
  lEncryption.EncryptionSendKey = ASendKey;
  lEncryption.EncryptionRecvKey = ARecvKey;
}

// OpenSSL becomes the Synapse client's TLS layer when it can be initialised; otherwise the layer stays
// as it is and HTTPS fails when it is sent.
void MakeOpenSSLTheTlsLayer()
{
  // This runs for every channel of an unlisted kind, so each such call installs a fresh OpenSSL
  // instance.
  if (InitSSLInterface())
    SetSSLImplementation(std::make_shared<TSSLOpenSSL>());
}

} // namespace

TRemObjectsEndpointBanks& RemObjectsEndpointBanks()
{
  // Built on first use and kept for the life of the process; the returned reference stays valid,
  // so whatever a test writes is seen by every later lookup.
  static TRemObjectsEndpointBanks lBanks = DefaultBanks();
  return lBanks;
}

std::string RemObjectsURLFor(std::uint8_t AIndex, bool AForceDebug, const TBuildFlags& AFlags)
{
  const TRemObjectsEndpointBanks& lBanks = RemObjectsEndpointBanks();
  if (AIndex >= lBanks.Release.size())
    throw ERangeError("RemObjects server index " + std::to_string(AIndex) + " is outside 0 to 4");
  // The debug test comes first, so a release build with AForceDebug still gets the debug bank.
  // Example: index 2 in a plain release build fails both tests and yields Release[2], the first
  // server.
  if (AFlags.IsDebug() || AForceDebug)
    return lBanks.Debug[AIndex];
  if (!AFlags.IsRelease())
    return lBanks.Beta[AIndex];
  return lBanks.Release[AIndex];
}

void GetRemObjectsURL(std::uint8_t AIndex, bool AForceDebug, std::string& AURL)
{
  AURL = RemObjectsURLFor(AIndex, AForceDebug, TSystemFunc::BuildFlags());
}

std::unique_ptr<TFreeRORemoteService> CreateRemoteService(const std::string& AServiceName, std::uint8_t AChannelKind,
                                                          const TProxyDesc& AProxyDesc, const std::string& AURL,
                                                          const std::string& ASendKey, const std::string& ARecvKey)
{
  auto lMessage = std::make_unique<TROBinMessage>();
  lMessage->SetUseCompression(true);
  // Whatever raises from here on frees the service, and with it the message it owns.
  auto lService = std::make_unique<TFreeRORemoteService>();
  lService->SetServiceName(AServiceName);
  lService->SetMessage(std::move(lMessage));
  // The channel is attached last, so when CreateChannel raises, the message already belongs to the
  // service and is freed with it.
  lService->SetChannel(CreateChannel(AChannelKind, AProxyDesc, AURL, ASendKey, ARecvKey));
  return lService;
}

std::unique_ptr<TROTransportChannel> CreateChannel(std::uint8_t AChannelKind, const TProxyDesc& AProxyDesc,
                                                   const std::string& AURL, const std::string& ASendKey,
                                                   const std::string& ARecvKey)
{
  if (AChannelKind == cSynapseChannelKind)
    return CreateSynapseChannel(AProxyDesc, AURL, ASendKey, ARecvKey);
  if (AChannelKind == cWinInetChannelKind)
    return CreateWinInetChannel(AProxyDesc, AURL, ASendKey, ARecvKey);
  // Example: kind 0 or 1 arrives here, sets up OpenSSL and then gets the same Synapse channel that
  // kind 2 gets.
  MakeOpenSSLTheTlsLayer();
  return CreateSynapseChannel(AProxyDesc, AURL, ASendKey, ARecvKey);
}

std::unique_ptr<TROWinInetHTTPChannel> CreateWinInetChannel(const TProxyDesc& AProxyDesc, const std::string& AURL,
                                                            const std::string& ASendKey, const std::string& ARecvKey)
{
  auto lChannel = std::make_unique<TROWinInetHTTPChannel>();
  lChannel->SetUserAgent(cWinInetUserAgent);
  lChannel->SetKeepAlive(true);
  ApplyEncryption(*lChannel, ASendKey, ARecvKey);
  lChannel->SetTargetURL(AURL);
  // The credentials are copied as given, empty or not; the proxy address in the description is
  // never read here.
  lChannel->ProxyLogin().Username = AProxyDesc.User;
  lChannel->ProxyLogin().Password = AProxyDesc.Password;
  return lChannel;
}

std::unique_ptr<TROSynapseHTTPChannel> CreateSynapseChannel(const TProxyDesc& AProxyDesc, const std::string& AURL,
                                                            const std::string& ASendKey, const std::string& ARecvKey)
{
  auto lChannel = std::make_unique<TROSynapseHTTPChannel>();
  lChannel->SetKeepAlive(true);
  ApplyEncryption(*lChannel, ASendKey, ARecvKey);
  lChannel->SetTargetURL(AURL);
  THTTPSend& lHTTP = lChannel->HTTP();
  lHTTP.SetProxyUser(AProxyDesc.User);
  lHTTP.SetProxyPass(AProxyDesc.Password);
  std::string lHost;
  std::string lPort;
  SplitProxy(AProxyDesc.Proxy, lHost, lPort);
  lHTTP.SetProxyHost(lHost);
  lHTTP.SetProxyPort(lPort);
  return lChannel;
}

void ORM_Func_RO_Sync_Initialization()
{
  Randomize();
}
