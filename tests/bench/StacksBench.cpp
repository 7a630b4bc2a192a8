// One BLZUpdateVerfuegbar call over each of the three stacks against the test application server on
// loopback, each on a new connection (a new remote service or client per call, as a test run makes
// them), against a bare POST of the very bytes that call sent, to the same endpoint, on a new HTTPS
// connection made with the library under the stack: libcurl for the WinInet channel and the XData
// engine, Beast for the Synapse channel. The server does the same work for both, so the ratio is what
// the stack adds: keys, envelope or body cipher, message, channel, proxy lookup. And a whole test run
// of the window (six calls, its lines painted as they come) against the six bare POSTs.

#include "tests/bench/Figures.h"

#include "ORM/ORM.Enum.XData.h"
#include "ORM/ORM.Func.RO.Sync.h"
#include "ORM/ORM.Func.XData.Sync.h"
#include "ORM/ORM.Intf.AppServer.RO.h"
#include "ORM/ORM.Intf.AppServer.XData.h"
#include "ORM/RTL.Func.RemObjects.Key.h"
#include "app/Https.Main.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Owned.h"
#include "platform/synapse/CustomSSL.h"
#include "platform/synapse/SSLOpenSSL.h"
#include "tests/support/Environment.h"
#include "tests/support/ScopedRemObjectsEndpoints.h"
#include "tests/support/ScopedXDataEndpoints.h"
#include "tests/support/TestAppServer.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestROEndpoint.h"
#include "tests/support/TestXDataEndpoint.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <curl/curl.h>

#include <QApplication>

#include <stdexcept>
#include <string>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

constexpr std::uint8_t cWinInet = 3;
constexpr std::uint8_t cSynapseWithOpenSSL = 5;

// The test application server with both endpoints, and the program's endpoint tables pointed at it.
class TLoopbackServer {
public:
  TLoopbackServer()
  {
    FEnvironment.Set("SSL_CERT_FILE", FServer.Ca().CaFile());
    FEnvironment.Unset("SSL_CERT_DIR");
    ORM_Intf_AppServer_RO_Initialization();
    ForceRelease = true;
  }

  std::string RemObjectsURL() const
  {
    std::string lUrl;
    GetRemObjectsURL(0, false, lUrl);
    return lUrl;
  }
  std::string XDataURL() const { return GetXDataURL(0, false, false); }
  std::string CaFile() const { return FServer.Ca().CaFile(); }
  // The last request body the endpoint received, as it travelled.
  std::string LastRemObjectsBody() const { return FRemObjects.Received().back().Request.Body; }
  std::string LastXDataBody() const { return FXData.Received().back().Request.Body; }

private:
  TScopedProxyEnvironment FEnvironment;
  TTestAppServer FServer;
  TTestROEndpoint FRemObjects{FServer};
  TTestXDataEndpoint FXData{FServer};
  TScopedRemObjectsEndpoints FRemObjectsBanks{FServer.Origin()};
  TScopedXDataEndpoints FXDataTables{FServer.Origin()};
};

TLoopbackServer& Server()
{
  static TLoopbackServer lServer;
  return lServer;
}

void RemObjectsCall(std::uint8_t AKind)
{
  const auto lService = CreateRemoteService("TarvoBLZService", AKind, TProxyDesc::Create(), Server().RemObjectsURL(),
                                            GetRemObjectsSendKey(0), GetRemObjectsRecvKey(0));
  std::string lError;
  if (!InterfaceCast<ITarvoBLZService>(*lService)->BLZUpdateVerfuegbar(Now(), lError))
    throw std::runtime_error("the call did not answer true");
}

void XDataCall()
{
  const auto lClient = TXDataSync::CreateClient(Server().XDataURL(), xdEnrypted, TProxyDesc::Create(), nullptr);
  std::string lError;
  if (!lClient->Service<IAppServerBLZ>()->BLZUpdateVerfuegbar(Now(), lError))
    throw std::runtime_error("the call did not answer true");
}

std::size_t CollectBody(char* AData, std::size_t ASize, std::size_t ACount, void* ABody)
{
  static_cast<std::string*>(ABody)->append(AData, ASize * ACount);
  return ASize * ACount;
}

// A POST of ABody with libcurl on a new handle (so a new connection), verified against the test CA.
void CurlPost(const std::string& AUrl, const std::string& ABody, const std::string& AContentType)
{
  const TOwned<CURL, curl_easy_cleanup> lCurl(curl_easy_init());
  const TOwned<curl_slist, curl_slist_free_all> lHeaders(
      curl_slist_append(nullptr, ("Content-Type: " + AContentType).c_str()));
  std::string lAnswer;
  curl_easy_setopt(lCurl.get(), CURLOPT_URL, AUrl.c_str());
  curl_easy_setopt(lCurl.get(), CURLOPT_HTTPHEADER, lHeaders.get());
  curl_easy_setopt(lCurl.get(), CURLOPT_POSTFIELDS, ABody.data());
  curl_easy_setopt(lCurl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(ABody.size()));
  curl_easy_setopt(lCurl.get(), CURLOPT_CAINFO, Server().CaFile().c_str());
  // As the stacks ask: the server compresses a JSON answer for a client that accepts gzip, work that
  // must weigh on both sides.
  curl_easy_setopt(lCurl.get(), CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(lCurl.get(), CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(lCurl.get(), CURLOPT_WRITEDATA, &lAnswer);
  const CURLcode lResult = curl_easy_perform(lCurl.get());
  long lStatus = 0;
  curl_easy_getinfo(lCurl.get(), CURLINFO_RESPONSE_CODE, &lStatus);
  if (lResult != CURLE_OK || lStatus != 200 || lAnswer.empty())
    throw std::runtime_error("bare curl POST failed");
}

// The same with Beast: a new TLS context and connection, one request, the whole answer read.
void BeastPost(const std::string& AUrl, const std::string& ABody, const std::string& AContentType)
{
  const std::string lRest = AUrl.substr(AUrl.find("://") + 3);
  const std::string lHostPort = lRest.substr(0, lRest.find('/'));
  const std::string lHost = lHostPort.substr(0, lHostPort.find(':'));
  asio::io_context lIo;
  asio::ssl::context lContext(asio::ssl::context::tls_client);
  lContext.load_verify_file(Server().CaFile());
  lContext.set_verify_mode(asio::ssl::verify_peer);
  asio::ssl::stream<beast::tcp_stream> lStream(lIo, lContext);
  asio::ip::tcp::resolver lResolver(lIo);
  beast::get_lowest_layer(lStream).connect(lResolver.resolve(lHost, lHostPort.substr(lHost.size() + 1)));
  lStream.handshake(asio::ssl::stream_base::client);
  http::request<http::string_body> lRequest{http::verb::post, lRest.substr(lHostPort.size()), 11};
  lRequest.set(http::field::host, lHostPort);
  lRequest.set(http::field::content_type, AContentType);
  lRequest.body() = ABody;
  lRequest.prepare_payload();
  http::write(lStream, lRequest);
  beast::flat_buffer lBuffer;
  http::response<http::vector_body<std::uint8_t>> lResponse;
  http::read(lStream, lBuffer, lResponse);
  if (lResponse.result_int() != 200 || lResponse.body().empty())
    throw std::runtime_error("bare Beast POST failed");
}

using TBarePost = void (*)(const std::string& AUrl, const std::string& ABody, const std::string& AContentType);

// The figure of one RemObjects channel kind: its call against APost of the bytes the call sent.
void RegisterRemObjectsFigure(const std::string& AName, std::uint8_t AKind, TBarePost APost)
{
  RegisterFigure(
      AName, 1.10,
      [AKind](benchmark::State& AState) {
        for (auto _ : AState)
          RemObjectsCall(AKind);
      },
      [AKind, APost](benchmark::State& AState) {
        RemObjectsCall(AKind);
        const std::string lBody = Server().LastRemObjectsBody();
        for (auto _ : AState)
          APost(Server().RemObjectsURL(), lBody, "application/octet-stream");
      });
}

// The window of a test run, shown once; every run goes to the test server.
TfrmMain& Window()
{
  static TfrmMain* lWindow = [] {
    TestApplication();
    auto* lNew = new TfrmMain;
    lNew->show();
    QApplication::processEvents();
    return lNew;
  }();
  return *lWindow;
}

void TestRun()
{
  Server();
  TfrmMain& lWindow = Window();
  lWindow.btTestenClick();
  if (lWindow.moFehler->toPlainText().count(QStringLiteral("Erfolgreich")) != 6)
    throw std::runtime_error("a call of the test run failed: " + lWindow.moFehler->toPlainText().toStdString());
}

// The six requests of a test run, each as its stack sent it, posted bare in the run's order.
void SixBarePosts(benchmark::State& AState)
{
  RemObjectsCall(cWinInet);
  const std::string lRemObjects = Server().LastRemObjectsBody();
  XDataCall();
  const std::string lXData = Server().LastXDataBody();
  const std::string lXDataUrl = Server().XDataURL() + "/AppServerBLZ/BLZUpdateVerfuegbar";
  for (auto _ : AState) {
    for (int lServer = 0; lServer < 2; ++lServer)
      CurlPost(Server().RemObjectsURL(), lRemObjects, "application/octet-stream");
    for (int lServer = 0; lServer < 2; ++lServer)
      BeastPost(Server().RemObjectsURL(), lRemObjects, "application/octet-stream");
    for (int lServer = 0; lServer < 2; ++lServer)
      CurlPost(lXDataUrl, lXData, "application/json");
  }
}

void Register()
{
  RegisterRemObjectsFigure("BLZUpdateVerfuegbar WinInet channel vs curl POST", cWinInet, CurlPost);
  RegisterRemObjectsFigure("BLZUpdateVerfuegbar Synapse channel vs Beast POST", cSynapseWithOpenSSL, BeastPost);
  RegisterFigure(
      "BLZUpdateVerfuegbar XData engine vs curl POST", 1.10,
      [](benchmark::State& AState) {
        for (auto _ : AState)
          XDataCall();
      },
      [](benchmark::State& AState) {
        XDataCall();
        const std::string lBody = Server().LastXDataBody();
        const std::string lUrl = Server().XDataURL() + "/AppServerBLZ/BLZUpdateVerfuegbar";
        for (auto _ : AState)
          CurlPost(lUrl, lBody, "application/json");
      });
  RegisterFigure(
      "test run of six calls vs six bare POSTs", 1.10,
      [](benchmark::State& AState) {
        for (auto _ : AState)
          TestRun();
      },
      SixBarePosts);
}

const TFigureRegistration cRegistration(Register);

} // namespace
