#pragma once
// XData clients for the application server: endpoint choice by server and build kind, and clients that
// send through the entered proxy, encrypt or mark request bodies, add a bearer token and decrypt every
// response that does not carry the marker.

#include "ORM/ORM.Enum.XData.h"
#include "RTL/RTL.Classes.Proxy.h"
#include "RTL/RTL.Func.System.h"
#include "platform/sparkle/HttpClient.h"
#include "platform/sparkle/WinHttp.h"
#include "platform/xdata/XDataClient.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TXDataSync {
public:
  TXDataSync() = delete;

  // The overload with an empty token.
  static std::unique_ptr<TXDataClient> CreateClient(const std::string& AUrl, TXDataEnum AXData,
                                                    const TProxyDesc& AProxyDesc, const TProgressEvent& AOnProgress);
  // A client for AUrl; the caller owns it. Frees the half-made client and passes the error on when
  // configuration raises.
  static std::unique_ptr<TXDataClient> CreateClient(const std::string& AUrl, TXDataEnum AXData,
                                                    const TProxyDesc& AProxyDesc, const std::string& AToken,
                                                    const TProgressEvent& AOnProgress);
  // The request hook: the bearer token on every request; a body encrypted (xdEnrypted) or marked.
  static THttpRequestProc GetOnSendingRequest(const std::string& AToken, TXDataEnum AXData);
};

// The response hook: every response without the marker is replaced by its decrypted form. A body that
// is not whole AES blocks raises EXDataResponseException naming the request URI and the status.
THttpResponseProc GetOnResponseReceived();
// The proxy hook: the named proxy and Basic credentials on the request handle.
std::function<void(TWinHttpRequestHandle)> GetProxyHook(const TProxyDesc& AProxyDesc);
// The marker comparison of the response hook: the same text, or equal with ASCII letters compared
// without regard to case; an empty value never matches a marker.
bool EncryptionMarkerMatches(const std::string& AValue, const std::string& AMarker);

// Raises ERangeError for an index outside 0 to 4 (unless AInternal).
std::string GetXDataURL(std::uint8_t AIndex, bool AForceDebug, bool AInternal);
// Part of the unit's interface: no call of this program asks for the internal endpoint, only tests do.
std::string GetInternalXDataURL();
// The same choices as pure functions of the build-kind answers.
std::string XDataURLFor(std::uint8_t AIndex, bool AForceDebug, bool AInternal, const TBuildFlags& AFlags);
std::string InternalXDataURLFor(const TBuildFlags& AFlags);

// The endpoint tables. The program only reads them; a test points them at the test server.
struct TXDataEndpointTables {
  std::array<std::string, 5> Release;
  std::array<std::string, 5> Debug;
  std::string InternalDebug;   // debug and beta builds
  std::string InternalRelease; // release builds
};
TXDataEndpointTables& XDataEndpointTables();
