// The socket HTTP client's handling of what comes back, fed from a local socket: a scripted peer on
// 127.0.0.1 reads each request and answers with the input's bytes, then closes. The first input byte
// picks the peer's part:
//   0: the server of a plain POST;
//   1: a proxy answering the CONNECT of an HTTPS POST (a 2xx opens the tunnel, where the TLS
//      handshake then fails on the closed connection);
//   2: a proxy answering a plain POST forwarded to it.
// The client must turn every answer into a result or an error of the Exception family.

#include "tests/fuzz/FuzzSupport.h"

#include "platform/synapse/CustomSSL.h"
#include "platform/synapse/HTTPSend.h"

#include "platform/rtl/ProxyCredentials.h"
#include "tests/support/ScriptedPeer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// A TLS layer without the system store: the tunnel's handshake fails all the same, and no input pays
// for reading the store.
class TStorelessSSL : public TCustomSSL {
public:
  std::string LibName() const override { return "OpenSSL without store"; }
  TSSLClientContext ClientContext() const override
  {
    auto lContext = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
    lContext->set_verify_mode(boost::asio::ssl::verify_peer);
    return {std::move(lContext), {}};
  }
};

// The answer of the input being run, handed to the peer's thread.
class TCurrentAnswer {
public:
  void Set(std::string AAnswer)
  {
    const std::lock_guard lGuard(FLock);
    FAnswer = std::move(AAnswer);
  }
  std::string Get() const
  {
    const std::lock_guard lGuard(FLock);
    return FAnswer;
  }

private:
  mutable std::mutex FLock;
  std::string FAnswer;
};

TCurrentAnswer& CurrentAnswer()
{
  static TCurrentAnswer lAnswer;
  return lAnswer;
}

void AnswerOneRequest(TPeerConnection& AConnection)
{
  if (AConnection.ReadRequest())
    AConnection.Write(CurrentAnswer().Get());
}

// One listening peer serves a run of inputs one after another (a listener per input would use up the
// ports that bind can pick while its closed connections wait out TIME_WAIT); it is renewed now and
// then, since it keeps every request it read.
const TScriptedPeer& Peer()
{
  static std::unique_ptr<TScriptedPeer> lPeer;
  static unsigned lInputs = 0;
  if (lInputs++ % 20000 == 0)
    lPeer = std::make_unique<TScriptedPeer>(AnswerOneRequest);
  return *lPeer;
}

// A proxy may echo what it received: neither the password nor its Basic token may come back out.
bool ShowsNoCredentials(const std::string& AText)
{
  static const std::string lToken = BasicCredentials("proxyuser", "proxypass").substr(6);
  return AText.find("proxypass") == std::string::npos && AText.find(lToken) == std::string::npos;
}

void Send(std::uint8_t APart, const TScriptedPeer& APeer)
{
  THTTPSend lClient;
  lClient.SetKeepAlive(false);
  lClient.SetTimeouts({2s, 5s});
  lClient.SetMimeType("application/octet-stream");
  const std::string lBody = "TRB1\x01";
  lClient.Document().assign(lBody.begin(), lBody.end());
  std::string lUrl = "http://" + APeer.Address() + "/bin";
  if (APart != 0) {
    lClient.SetProxyHost("127.0.0.1");
    lClient.SetProxyPort(std::to_string(APeer.Port()));
    lClient.SetProxyUser("proxyuser");
    lClient.SetProxyPass("proxypass");
    lUrl = APart == 1 ? "https://appserver.test/bin" : "http://appserver.test/bin";
  }
  try {
    lClient.HTTPMethod("POST", lUrl);
    FuzzCheck(lClient.ResultCode() >= 100 && lClient.ResultCode() <= 999, "a status outside 100 to 999");
    FuzzCheck(lClient.Document().size() <= lClient.MaxResponseSize(), "a body over the limit");
    FuzzCheck(APart == 0 || ShowsNoCredentials(lClient.ResultString()), "the proxy password in the status reason");
  } catch (const Exception& E) {
    FuzzCheck(APart == 0 || ShowsNoCredentials(E.what()), "the proxy password in an error text");
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  SetSSLImplementation(std::make_shared<TStorelessSSL>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
  if (ASize < 1)
    return 0;
  CurrentAnswer().Set(FuzzText(AData + 1, ASize - 1));
  Send(AData[0] % 3, Peer());
  return 0;
}
