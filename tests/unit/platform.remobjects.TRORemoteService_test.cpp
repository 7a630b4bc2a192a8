/*
 * Tests for turning a remote service into a typed interface with InterfaceCast. When a proxy class
 * is registered for the interface's IID, the cast yields a proxy bound to the service's own
 * message and channel. Calls on that proxy then run a full request and response through an
 * in-process channel that parses requests with TROBinMessage. The fixture registers the proxy in
 * SetUp and removes it in TearDown, as the registry is shared by all tests. Further tests cover
 * error texts, message cloning, a service that implements the interface itself, name trimming and
 * the order in which TFreeRORemoteService frees what it owns.
 */
#include "platform/remobjects/TRORemoteService.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TFreeRORemoteService.h"
#include "platform/remobjects/TROBinMessage.h"

#include "tests/support/InProcessChannel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ITestService {
public:
  // The IID keys the proxy registry and appears in the cast error text as
  // {0A0B0C0D-1111-2222-3333-444455556666}.
  static constexpr TGUID IID{0x0A0B0C0D, 0x1111, 0x2222, {0x33, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};
  virtual ~ITestService() = default;
  virtual std::string Echo(const std::string& AText) = 0;
};

class TTestService_Proxy : public TROProxy, public ITestService {
public:
  static const TROProxyClass Class;
  using TROProxy::TROProxy;

  std::string Echo(const std::string& AText) override
  {
    // The call names library "TestLib" and method "Echo"; the parameter is written before
    // Dispatch, and Result is read from the call's message after it.
    TCall lCall(*this, "TestLib", "Echo");
    lCall.Message().Write("AText", AText);
    lCall.Dispatch();
    std::string lResult;
    lCall.Message().Read("Result", lResult);
    return lResult;
  }

protected:
  std::string GetInterfaceName() const override { return "TestService"; }
};

// The name and factory that RegisterProxyClass stores; CreateROProxy<TTestService_Proxy> builds
// the proxy on a cast.
const TROProxyClass TTestService_Proxy::Class{"TTestService_Proxy", &CreateROProxy<TTestService_Proxy>};

// An echo server: answers each request with its first string.
TInProcessChannel EchoChannel()
{
  // Answers status 200 with an empty second field and a response whose Result is the request's
  // AText.
  return TInProcessChannel([](const TBytes& ARequest) {
    TROBinMessage lRequest;
    lRequest.ReadFromBytes(ARequest);
    std::string lText;
    lRequest.Read("AText", lText);
    TROBinMessage lResponse;
    lResponse.InitializeResponse();
    lResponse.Write("Result", lText);
    lResponse.Finalize();
    return TROTransportResponse{200, "", lResponse.WriteToBytes()};
  });
}

class RemoteServiceCast : public testing::Test {
protected:
  void SetUp() override
  {
    RegisterProxyClass(ITestService::IID, TTestService_Proxy::Class);
    // The service holds these by address; FMessage and FChannel are declared before FService, so
    // they are destroyed after it.
    FService.SetMessage(&FMessage);
    FService.SetChannel(&FChannel);
  }
  void TearDown() override { UnregisterProxyClass(ITestService::IID); }

  TROBinMessage FMessage;
  TInProcessChannel FChannel = EchoChannel();
  TRORemoteService FService;
};

TEST_F(RemoteServiceCast, GivesAWorkingProxyOverTheServicesMessageAndChannel)
{
  const std::shared_ptr<ITestService> lService = InterfaceCast<ITestService>(FService);
  // Non-ASCII text checks that the string survives the UTF-16 form in both directions.
  EXPECT_EQ(lService->Echo("Grüße"), "Grüße");
  auto* lProxy = dynamic_cast<TROProxy*>(lService.get());
  ASSERT_NE(lProxy, nullptr);
  // The proxy must use the service's message and channel themselves, not copies; the call leaves
  // its library name on that message.
  EXPECT_EQ(&lProxy->Message(), &FMessage);
  EXPECT_EQ(&lProxy->TransportChannel(), &FChannel);
  EXPECT_EQ(FMessage.LibraryName(), "TestLib");
}

TEST_F(RemoteServiceCast, WithoutRegisteredProxyFailsAsUnsupportedInterface)
{
  UnregisterProxyClass(ITestService::IID);
  try {
    InterfaceCast<ITestService>(FService);
    FAIL() << "cast succeeded";
  } catch (const EIntfCastError& E) {
    EXPECT_STREQ(E.what(), "Interface not supported: {0A0B0C0D-1111-2222-3333-444455556666}");
  }
}

// The text of the EROException that the cast raises; empty when it raises none.
std::string CastError(TRORemoteService& AService)
{
  try {
    InterfaceCast<ITestService>(AService);
  } catch (const EROException& E) {
    // Only an EROException is caught; any other exception leaves the helper.
    return E.what();
  }
  return {};
}

TEST_F(RemoteServiceCast, WithoutChannelOrMessageFailsNamingTheProperty)
{
  FService.SetChannel(nullptr);
  EXPECT_EQ(CastError(FService), "The remote service's property Channel is not assigned");
  // The channel is restored first, so the second cast can fail only on the missing message.
  FService.SetChannel(&FChannel);
  FService.SetMessage(nullptr);
  EXPECT_EQ(CastError(FService), "The remote service's property Message is not assigned");
}

TEST_F(RemoteServiceCast, WithMessageCloningTheCallWorksOnACopy)
{
  // With cloning, the call writes into a copy, so the LibraryName of FMessage stays empty even
  // after a call.
  FService.SetCloneMessage(true);
  EXPECT_EQ(InterfaceCast<ITestService>(FService)->Echo("x"), "x");
  EXPECT_EQ(FMessage.LibraryName(), "") << "the service's own message must stay untouched";
}

class TSelfService : public TRORemoteService, public ITestService {
public:
  std::string Echo(const std::string& AText) override { return AText; }
};

TEST(RemoteServiceSelf, ServiceThatImplementsTheInterfaceIsTheResult)
{
  TSelfService lService;
  // No proxy is registered in this test; the cast must return the service itself because it
  // implements the interface.
  EXPECT_EQ(InterfaceCast<ITestService>(lService).get(), static_cast<ITestService*>(&lService));
}

TEST(RemoteServiceName, IsStoredWithoutSurroundingBlanks)
{
  TRORemoteService lService;
  // Leading spaces and the trailing tab are trimmed.
  lService.SetServiceName("  TarvoBLZService \t");
  EXPECT_EQ(lService.ServiceName(), "TarvoBLZService");
}

// Message and channel that write their destruction into a shared log.
class TLoggedMessage : public TROBinMessage {
public:
  explicit TLoggedMessage(std::vector<std::string>& ALog) : FLog(ALog) {}
  ~TLoggedMessage() override { FLog.push_back("message"); }

private:
  std::vector<std::string>& FLog;
};

class TLoggedChannel : public TInProcessChannel {
public:
  // Passes a null handler; this channel is never asked to send anything.
  explicit TLoggedChannel(std::vector<std::string>& ALog) : TInProcessChannel(nullptr), FLog(ALog) {}
  ~TLoggedChannel() override { FLog.push_back("channel"); }

private:
  std::vector<std::string>& FLog;
};

TEST(FreeRORemoteService, FreesItsMessageThenItsChannel)
{
  // The log lives outside the inner scope so the destructors can still write to it when lService
  // goes away.
  std::vector<std::string> lLog;
  {
    TFreeRORemoteService lService;
    // The channel is given before the message, yet the log must show the message freed first.
    lService.SetChannel(std::make_unique<TLoggedChannel>(lLog));
    lService.SetMessage(std::make_unique<TLoggedMessage>(lLog));
    ASSERT_NE(lService.Message(), nullptr);
    ASSERT_NE(lService.Channel(), nullptr);
  }
  EXPECT_EQ(lLog, (std::vector<std::string>{"message", "channel"}));
}

} // namespace
