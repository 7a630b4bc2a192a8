/*
 * Creates XData clients for the application server and picks their endpoints. CreateClient sets
 * the URI and progress event, a request hook, a response hook and, for a WinHttp engine, the
 * proxy. The request hook adds the bearer token, then either AES-encrypts a non-empty body under
 * the day's send key or tags it with the day's marker. The response hook leaves marked responses
 * alone and wraps all others so that their body is decrypted under the receive key. Endpoints come
 * from function-local static tables.
 */
#include "ORM/ORM.Func.XData.Sync.h"

#include "ORM/ORM.Func.AES.Keys.h"
#include "ORM/ORM.Func.AES.h"
#include "ORM/Sparkle.Encrypted.Response.h"
#include "RTL/RTL.Func.Bytes.h"
#include "platform/curl/CurlUrl.h"
#include "platform/rtl/SysUtils.h"
#include "platform/sparkle/WinHttpEngine.h"
#include "platform/xdata/XDataClient.h"
#include "platform/xdata/XDataClientException.h"

#include <limits>

namespace {

const char* const cEncryptionHeader = "Tarvo-Encryption";
constexpr std::size_t cAESBlockSize = 16;
const char* const cServer1 = "https://appserver1.tarvo.example/XData/AppServer";
const char* const cServer2 = "https://appserver2.tarvo.example/XData/AppServer";
const char* const cDevelopment = "http://dev.tarvo.example/XData/AppServer";

TXDataEndpointTables DefaultTables()
{
  // The release entries alternate servers 1, 2, 1, 2, 1; unlike the RemObjects banks, there is no
  // beta table.
  return {{cServer1, cServer2, cServer1, cServer2, cServer1},
          {cDevelopment, cDevelopment, cDevelopment, cDevelopment, cDevelopment},
          "http://build.tarvo.example/XData/AppServer",
          "http://build.tarvo.example/XData/AppServerRelease"};
}

void EncryptBody(THttpRequest& ARequest)
{
  // BufferToBytes takes a 32-bit length, so a body over 2,147,483,647 bytes raises here before any
  // byte is copied.
  if (ARequest.ContentLength() > std::numeric_limits<std::int32_t>::max())
    throw ERangeError("XData request body of " + std::to_string(ARequest.ContentLength()) + " bytes is too large");
  TBytes lBody = BufferToBytes(ARequest.ContentBuffer(), static_cast<std::int32_t>(ARequest.ContentLength()));
  // The key text is made at send time from today's key date. In ECB (mode 0) a 32-byte body stays
  // 32 bytes, and a 20-byte one is padded to 32.
  ARequest.SetContent(AESEncrypt(std::move(lBody), GetXDataSendKey(), 0));
}

void ConfigureProxy(TXDataClient& AClient, const TProxyDesc& AProxyDesc)
{
  auto* lEngine = dynamic_cast<TWinHttpEngine*>(&AClient.HttpClient().Engine());
  if (!lEngine)
    return;
  if (AProxyDesc.Proxy.empty()) {
    lEngine->ProxyMode = THttpProxyMode::Auto;
    return;
  }
  lEngine->ProxyMode = THttpProxyMode::Custom;
  lEngine->ProxyName = AProxyDesc.Proxy;
  // Without a user or a password no hook is installed, so nothing adds proxy credentials to the
  // request handle.
  if (!AProxyDesc.User.empty() || !AProxyDesc.Password.empty())
    lEngine->BeforeWinHttpSendRequest = GetProxyHook(AProxyDesc);
}

// AESDecrypt hands back nothing for a ciphertext that is not whole blocks; an answer whose result is read
// would then seem to hold none. Any other status is told by its status and reason: a gateway's or a load
// balancer's page in trouble is plain text of any length.
void CheckCiphertextLength(std::size_t ALength, int AStatus, const std::string& AWhere)
{
  // Only statuses accepted by IsXDataResultStatus are checked. For example, 33 bytes gives 33 % 16
  // = 1 and raises, while 48 bytes passes.
  if (IsXDataResultStatus(AStatus) && ALength % cAESBlockSize != 0)
    throw EXDataResponseException(AWhere + " could not be decrypted: its length of " + std::to_string(ALength) +
                                  " bytes is not a multiple of the AES block size (" + std::to_string(cAESBlockSize) +
                                  " bytes)");
}

} // namespace

std::unique_ptr<TXDataClient> TXDataSync::CreateClient(const std::string& AUrl, TXDataEnum AXData,
                                                       const TProxyDesc& AProxyDesc, const TProgressEvent& AOnProgress)
{
  return CreateClient(AUrl, AXData, AProxyDesc, "", AOnProgress);
}

std::unique_ptr<TXDataClient> TXDataSync::CreateClient(const std::string& AUrl, TXDataEnum AXData,
                                                       const TProxyDesc& AProxyDesc, const std::string& AToken,
                                                       const TProgressEvent& AOnProgress)
{
  const TProxyDesc lProxyDesc = AProxyDesc;
  auto lClient = std::make_unique<TXDataClient>();
  lClient->SetUri(AUrl);
  THttpClient& lHttpClient = lClient->HttpClient();
  lHttpClient.OnProgress = AOnProgress;
  lHttpClient.OnSendingRequest = GetOnSendingRequest(AToken, AXData);
  lHttpClient.OnResponseReceived = GetOnResponseReceived();
  ConfigureProxy(*lClient, lProxyDesc);
  return lClient;
}

THttpRequestProc TXDataSync::GetOnSendingRequest(const std::string& AToken, TXDataEnum AXData)
{
  // Token and mode are captured by value, so the hook keeps working after the caller's strings are
  // gone.
  return [AToken, AXData](THttpRequest& ARequest) {
    if (!AToken.empty())
      ARequest.Headers().SetValue("Authorization", "Bearer " + AToken);
    // A request without a body carries the token only, with neither encryption nor marker.
    if (ARequest.ContentLength() <= 0)
      return;
    // xdNone and xdNotEncrypted both take the marker branch; an encrypted body goes out without
    // the marker.
    if (AXData == xdEnrypted)
      EncryptBody(ARequest);
    else
      ARequest.Headers().AddValue(cEncryptionHeader, GetEncryptionHeaderToken());
  };
}

bool EncryptionMarkerMatches(const std::string& AValue, const std::string& AMarker)
{
  // Exact equality is tried first; the case-insensitive comparison runs only when both texts are
  // non-empty.
  return AValue == AMarker || (!AValue.empty() && !AMarker.empty() && SameTextIgnoringCase(AValue, AMarker));
}

THttpResponseProc GetOnResponseReceived()
{
  return [](THttpRequest& ARequest, std::unique_ptr<THttpResponse>& AResponse) {
    // A marked response is plain and passes through untouched.
    if (EncryptionMarkerMatches(AResponse->Headers().Get(cEncryptionHeader), GetEncryptionHeaderToken()))
      return;
    const int lStatus = AResponse->StatusCode();
    // The location text is fixed now, while the request is at hand, and captured for errors that
    // are raised later during decryption.
    const std::string lWhere =
        "XData response from " + RedactUrl(ARequest.Uri()) + " (status " + std::to_string(lStatus) + ")";
    // The key text is built when the decryption runs.
    const TDecryptFunc lDecrypt = [lWhere, lStatus](TBytes AData) {
      CheckCiphertextLength(AData.size(), lStatus, lWhere);
      return AESDecrypt(std::move(AData), GetXDataRecvKey(), 0);
    };
    // The received response goes into the wrapper, and the wrapper takes its place, so every later
    // reader of AResponse sees the decrypting form.
    AResponse = std::make_unique<TEncryptedHttpResponse>(AResponse, lDecrypt);
  };
}

std::function<void(TWinHttpRequestHandle)> GetProxyHook(const TProxyDesc& AProxyDesc)
{
  // The description is copied into the hook, which sets the named proxy and Basic credentials on
  // each WinHttp request handle it is given.
  return [lProxyDesc = AProxyDesc](TWinHttpRequestHandle ARequest) {
    WinHttpSetProxyOption(ARequest, {lProxyDesc.Proxy, ""});
    WinHttpSetProxyCredentials(ARequest, TWinHttpAuthScheme::Basic, lProxyDesc.User, lProxyDesc.Password);
  };
}

TXDataEndpointTables& XDataEndpointTables()
{
  static TXDataEndpointTables lTables = DefaultTables();
  return lTables;
}

std::string InternalXDataURLFor(const TBuildFlags& AFlags)
{
  const TXDataEndpointTables& lTables = XDataEndpointTables();
  // Any build that is not a release, beta included, takes the internal debug address.
  return AFlags.IsRelease() ? lTables.InternalRelease : lTables.InternalDebug;
}

std::string XDataURLFor(std::uint8_t AIndex, bool AForceDebug, bool AInternal, const TBuildFlags& AFlags)
{
  // With AInternal the index is not checked at all; for example, index 9 with AInternal still
  // yields an address.
  if (AInternal)
    return InternalXDataURLFor(AFlags);
  const TXDataEndpointTables& lTables = XDataEndpointTables();
  if (AIndex >= lTables.Release.size())
    throw ERangeError("XData server index " + std::to_string(AIndex) + " is outside 0 to 4");
  // A pre-release build takes the release table.
  return AFlags.IsDebug() || AForceDebug ? lTables.Debug[AIndex] : lTables.Release[AIndex];
}

std::string GetXDataURL(std::uint8_t AIndex, bool AForceDebug, bool AInternal)
{
  return XDataURLFor(AIndex, AForceDebug, AInternal, TSystemFunc::BuildFlags());
}

std::string GetInternalXDataURL()
{
  return InternalXDataURLFor(TSystemFunc::BuildFlags());
}
