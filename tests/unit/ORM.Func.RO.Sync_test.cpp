#include "ORM/ORM.Func.RO.Sync.h"

#include "platform/remobjects/TROBinMessage.h"
#include "platform/synapse/CustomSSL.h"

#include "platform/rtl/Random.h"
#include "platform/rtl/SysUtils.h"

#include "tests/support/ProxyDesc.h"

#include <gtest/gtest.h>

namespace {

const std::string cServer1 = "https://appserver1.tarvo.example/TarvoAppServerISAPI6.dll/bin";
const std::string cServer2 = "https://appserver2.tarvo.example/TarvoAppServerISAPI6.dll/bin";
const std::string cBetaA = "http://beta-a.tarvo.example/appserver/appserver.dll/bin";
const std::string cBetaB = "http://beta-b.tarvo.example/appserver/appserver.dll/bin";
const std::string cBetaC = "http://beta-c.tarvo.example/appserver/appserver.dll/bin";
const std::string cDevelopment = "http://dev.tarvo.example/appserver/appserver.dll/bin";
const std::string cKey = "0123456789ABCDEF0123456789ABCDEF01234567";
const std::string cOtherKey = "76543210FEDCBA9876543210FEDCBA9876543210";

constexpr TBuildFlags cRelease{};
constexpr TBuildFlags cBeta{false, false, true};
constexpr TBuildFlags cDebugger{true, false, false};
constexpr TBuildFlags cDebugBuild{false, true, false};
constexpr TBuildFlags cDebugBuildAndBeta{false, true, true};

struct TUrlCase {
  const char* Name;
  std::uint8_t Index;
  bool ForceDebug;
  TBuildFlags Flags;
  std::string Url;
};

void PrintTo(const TUrlCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class RemObjectsUrl : public testing::TestWithParam<TUrlCase> {};

TEST_P(RemObjectsUrl, ChoiceFollowsIndexForceDebugAndBuildKind)
{
  EXPECT_EQ(RemObjectsURLFor(GetParam().Index, GetParam().ForceDebug, GetParam().Flags), GetParam().Url);
}

INSTANTIATE_TEST_SUITE_P(Banks, RemObjectsUrl,
                         testing::Values(TUrlCase{"Release0", 0, false, cRelease, cServer1},
                                         TUrlCase{"Release1", 1, false, cRelease, cServer2},
                                         TUrlCase{"Release2", 2, false, cRelease, cServer1},
                                         TUrlCase{"Release3", 3, false, cRelease, cServer2},
                                         TUrlCase{"Release4IsServer2", 4, false, cRelease, cServer2},
                                         TUrlCase{"Beta0", 0, false, cBeta, cBetaA},
                                         TUrlCase{"Beta1", 1, false, cBeta, cBetaB},
                                         TUrlCase{"Beta2", 2, false, cBeta, cBetaC},
                                         TUrlCase{"Beta3IsB", 3, false, cBeta, cBetaB},
                                         TUrlCase{"Beta4IsC", 4, false, cBeta, cBetaC},
                                         TUrlCase{"Debugger", 1, false, cDebugger, cDevelopment},
                                         TUrlCase{"DebugBuild", 4, false, cDebugBuild, cDevelopment},
                                         TUrlCase{"DebugBeforeBeta", 0, false, cDebugBuildAndBeta, cDevelopment},
                                         TUrlCase{"ForceDebugInRelease", 0, true, cRelease, cDevelopment},
                                         TUrlCase{"ForceDebugInBeta", 3, true, cBeta, cDevelopment}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(RemObjectsUrl, IndexOutsideTheBanksIsAnError)
{
  EXPECT_THROW(RemObjectsURLFor(5, false, cRelease), ERangeError);
  EXPECT_THROW(RemObjectsURLFor(255, true, cDebugger), ERangeError);
}

TEST(RemObjectsUrl, RunningProgramUnderForceReleaseTakesTheReleaseBank)
{
  const bool lSaved = ForceRelease;
  ForceRelease = true;
  std::string lUrl = "stale";
  GetRemObjectsURL(0, false, lUrl);
  EXPECT_EQ(lUrl, cServer1);
  GetRemObjectsURL(1, false, lUrl);
  EXPECT_EQ(lUrl, cServer2);
  GetRemObjectsURL(1, true, lUrl);
  EXPECT_EQ(lUrl, cDevelopment) << "force debug holds even under ForceRelease";
  ForceRelease = lSaved;
}

// The process-wide TLS layer as it is at start-up, before and after each test.
class RemObjectsFactory : public testing::Test {
protected:
  void SetUp() override { SetSSLImplementation(std::make_shared<TSSLNone>()); }
  void TearDown() override { SetSSLImplementation(std::make_shared<TSSLNone>()); }
};

TEST_F(RemObjectsFactory, RemoteServiceOwnsACompressingMessageAndTheChannelOfItsKind)
{
  const auto lService =
      CreateRemoteService("  TarvoBLZService ", cWinInetChannelKind, TProxyDesc::Create(), cServer1, cKey, cKey);
  EXPECT_EQ(lService->ServiceName(), "TarvoBLZService");
  EXPECT_FALSE(lService->CloneMessage());
  const auto* lMessage = dynamic_cast<const TROBinMessage*>(lService->Message());
  ASSERT_NE(lMessage, nullptr);
  EXPECT_TRUE(lMessage->UseCompression());
  EXPECT_NE(dynamic_cast<TROWinInetHTTPChannel*>(lService->Channel()), nullptr);

  for (const std::uint8_t lKind : {std::uint8_t{2}, std::uint8_t{5}, std::uint8_t{0}, std::uint8_t{255}}) {
    const auto lSynapse = CreateRemoteService("TarvoBLZService", lKind, TProxyDesc::Create(), cServer1, cKey, cKey);
    EXPECT_NE(dynamic_cast<TROSynapseHTTPChannel*>(lSynapse->Channel()), nullptr) << int(lKind);
  }
}

TEST_F(RemObjectsFactory, WinInetChannelCarriesAgentKeepAliveUrlLoginAndKeys)
{
  const auto lChannel =
      CreateWinInetChannel(ProxyDescOf("proxy.example:3128", "velmora", "secret"), cServer2, cKey, cOtherKey);
  EXPECT_EQ(lChannel->UserAgent(), "RemObjects SDK");
  EXPECT_TRUE(lChannel->KeepAlive());
  EXPECT_EQ(lChannel->TargetURL(), cServer2);
  EXPECT_EQ(lChannel->ProxyLogin().Username, "velmora");
  EXPECT_EQ(lChannel->ProxyLogin().Password, "secret");
  EXPECT_EQ(lChannel->Encryption().EncryptionMethod, TROEncryptionMethod::tetRijndael);
  EXPECT_EQ(lChannel->Encryption().EncryptionSendKey, cKey);
  EXPECT_EQ(lChannel->Encryption().EncryptionRecvKey, cOtherKey);
  EXPECT_EQ(lChannel->Timeouts().Connect, std::chrono::seconds(15));
  EXPECT_EQ(lChannel->Timeouts().Request, std::chrono::seconds(30));
}

struct TSynapseProxyCase {
  const char* Name;
  TProxyDesc Desc;
  const char* Host;
  const char* Port;
};

void PrintTo(const TSynapseProxyCase& ACase, std::ostream* AStream)
{
  *AStream << ACase.Name;
}

class SynapseChannelProxy : public testing::TestWithParam<TSynapseProxyCase> {};

TEST_P(SynapseChannelProxy, HostAndPortComeFromTheAddressCutAtItsColon)
{
  const auto lChannel = CreateSynapseChannel(GetParam().Desc, cServer1, cKey, cKey);
  const THTTPSend& lHTTP = lChannel->HTTP();
  EXPECT_EQ(lHTTP.ProxyHost(), GetParam().Host);
  EXPECT_EQ(lHTTP.ProxyPort(), GetParam().Port);
  EXPECT_EQ(lHTTP.ProxyUser(), GetParam().Desc.User);
  EXPECT_EQ(lHTTP.ProxyPass(), GetParam().Desc.Password);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, SynapseChannelProxy,
    testing::Values(
        TSynapseProxyCase{"HostAndPort", ProxyDescOf("proxy.example:3128", "u", "p"), "proxy.example", "3128"},
        // No default port in place of a missing one.
        TSynapseProxyCase{"NoPort", ProxyDescOf("proxy.example", "u", "p"), "proxy.example", ""},
        TSynapseProxyCase{"Prefilled", ProxyDescOf("IP-Adresse", "Benutzername", "Passwort"), "IP-Adresse", ""},
        TSynapseProxyCase{"UserWithoutAddress", ProxyDescOf("", "u", "p"), "", ""},
        TSynapseProxyCase{"Empty", TProxyDesc::Create(), "", ""}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(RemObjectsFactory, SynapseChannelKeepsTheClientsUserAgentAndTimeouts)
{
  const auto lChannel = CreateSynapseChannel(TProxyDesc::Create(), cServer1, cKey, cKey);
  EXPECT_TRUE(lChannel->KeepAlive());
  EXPECT_EQ(lChannel->TargetURL(), cServer1);
  EXPECT_EQ(lChannel->HTTP().UserAgent(), "Mozilla/4.0 (compatible; Synapse)");
  EXPECT_EQ(lChannel->Timeouts().Connect, std::chrono::seconds(15));
  EXPECT_EQ(lChannel->Timeouts().Request, std::chrono::seconds(30));
  EXPECT_EQ(lChannel->Encryption().EncryptionMethod, TROEncryptionMethod::tetRijndael);
}

TEST_F(RemObjectsFactory, EncryptionOnlyWithBothKeys)
{
  const std::pair<std::string, std::string> lHalfKeys[] = {{"", cKey}, {cKey, ""}, {"", ""}};
  for (const auto& [lSend, lRecv] : lHalfKeys) {
    for (const std::uint8_t lKind : {cSynapseChannelKind, cWinInetChannelKind}) {
      const auto lChannel = CreateChannel(lKind, TProxyDesc::Create(), cServer1, lSend, lRecv);
      EXPECT_EQ(lChannel->Encryption().EncryptionMethod, TROEncryptionMethod::tetNone) << int(lKind);
      EXPECT_EQ(lChannel->Encryption().EncryptionSendKey, "") << "keys stay unset";
      EXPECT_EQ(lChannel->Encryption().EncryptionRecvKey, "");
    }
  }
}

TEST_F(RemObjectsFactory, OnlyAKindOtherThanTwoAndThreeInstallsOpenSSLForGood)
{
  CreateChannel(cSynapseChannelKind, TProxyDesc::Create(), cServer1, cKey, cKey);
  CreateChannel(cWinInetChannelKind, TProxyDesc::Create(), cServer1, cKey, cKey);
  EXPECT_EQ(SSLImplementation()->LibName(), "none");
  CreateChannel(5, TProxyDesc::Create(), cServer1, cKey, cKey);
  EXPECT_EQ(SSLImplementation()->LibName(), "OpenSSL");
  CreateChannel(cSynapseChannelKind, TProxyDesc::Create(), cServer1, cKey, cKey);
  EXPECT_EQ(SSLImplementation()->LibName(), "OpenSSL") << "the layer outlives the channel that installed it";
}

TEST(RemObjectsSyncStartUp, SeedsTheRandomGenerator)
{
  RandSeed = 0;
  ORM_Func_RO_Sync_Initialization();
  EXPECT_NE(RandSeed, 0u);
}

} // namespace
