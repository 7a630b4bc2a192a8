#pragma once
// RemObjects remote services for the application server: the endpoint for a server and the build
// kind, and remote services that own a binary message with compression switched on and an HTTP channel
// (WinInet or Synapse) with message encryption under the day keys and the proxy settings.

#include "RTL/RTL.Classes.Proxy.h"
#include "RTL/RTL.Func.System.h"
#include "platform/remobjects/TFreeRORemoteService.h"
#include "platform/remobjects/TROSynapseHTTPChannel.h"
#include "platform/remobjects/TROTransportChannel.h"
#include "platform/remobjects/TROWinInetHTTPChannel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// Channel kinds: 3 WinInet, 2 Synapse with the TLS layer as it is, any other Synapse after OpenSSL has
// been made its TLS layer.
inline constexpr std::uint8_t cSynapseChannelKind = 2;
inline constexpr std::uint8_t cWinInetChannelKind = 3;

// AURL := the endpoint of server index AIndex (0 to 4; ERangeError otherwise): the debug bank under a
// debugger, in a debug build or with AForceDebug; else the beta bank unless the build is a release;
// else the release bank.
void GetRemObjectsURL(std::uint8_t AIndex, bool AForceDebug, std::string& AURL);
// The same choice as a pure function of the build-kind answers.
std::string RemObjectsURLFor(std::uint8_t AIndex, bool AForceDebug, const TBuildFlags& AFlags);

// A new remote service named AServiceName over a channel of AChannelKind; the caller owns it. Errors
// while it is made pass on unchanged, after what was made has been freed.
std::unique_ptr<TFreeRORemoteService> CreateRemoteService(const std::string& AServiceName, std::uint8_t AChannelKind,
                                                          const TProxyDesc& AProxyDesc, const std::string& AURL,
                                                          const std::string& ASendKey, const std::string& ARecvKey);
std::unique_ptr<TROTransportChannel> CreateChannel(std::uint8_t AChannelKind, const TProxyDesc& AProxyDesc,
                                                   const std::string& AURL, const std::string& ASendKey,
                                                   const std::string& ARecvKey);
// The proxy address does not reach this channel: it goes through the system's proxy, with the
// description's user and password as its credentials when the user is not empty.
std::unique_ptr<TROWinInetHTTPChannel> CreateWinInetChannel(const TProxyDesc& AProxyDesc, const std::string& AURL,
                                                            const std::string& ASendKey, const std::string& ARecvKey);
// Through the description's proxy host and port (the address cut at its colon; no default port).
std::unique_ptr<TROSynapseHTTPChannel> CreateSynapseChannel(const TProxyDesc& AProxyDesc, const std::string& AURL,
                                                            const std::string& ASendKey, const std::string& ARecvKey);

// The endpoint banks. The program only reads them; a test points them at the test server.
struct TRemObjectsEndpointBanks {
  std::array<std::string, 5> Release;
  std::array<std::string, 5> Beta;
  std::array<std::string, 5> Debug;
};
TRemObjectsEndpointBanks& RemObjectsEndpointBanks();

// The unit's start-up step: seeds the run-time library's random generator.
void ORM_Func_RO_Sync_Initialization();
