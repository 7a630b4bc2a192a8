#pragma once
// The XData client: the base URI of the service operations, the HTTP client that carries them, and the
// typed service accessor. A service operation is a POST to <Uri>/<interface name without its leading
// I>/<operation> with a JSON body (docs/xdata.md).

#include "platform/sparkle/HttpClient.h"
#include "platform/xdata/XDataOperationResult.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TXDataClient;

// 200, 201, 204 and 404: the statuses whose body the client reads as the operation's result. Any other
// raises the operation request error, with the server's error object or the status reason.
bool IsXDataResultStatus(int AStatus);

// What the client needs of a contract interface I (its type information): specialised next to the
// interface with
//   static constexpr const char* InterfaceName;              // "IOrderService" for IOrderService
//   static std::shared_ptr<I> CreateProxy(TXDataClient& AClient);
// A proxy refers to its client without owning it: release it before the client is freed.
template <class I> struct TXDataServiceInfo;

class TXDataClient {
public:
  // With a THttpClient over a TWinHttpEngine.
  TXDataClient();
  explicit TXDataClient(std::unique_ptr<THttpClient> AHttpClient);
  TXDataClient(const TXDataClient&) = delete;
  TXDataClient& operator=(const TXDataClient&) = delete;

  const std::string& Uri() const { return FUri; }
  void SetUri(std::string AUri) { FUri = std::move(AUri); }
  THttpClient& HttpClient() { return *FHttpClient; }

  template <class I> std::shared_ptr<I> Service() { return TXDataServiceInfo<I>::CreateProxy(*this); }

  // Sends one operation (no body when ABody is empty) and returns its answer, of which it reads
  // "value" and the out parameters AOutNames; of those named in APeerTexts, the server's texts for the
  // user, only what the response's gate shows (PeerText.h). Raises
  // EXDataOperationRequestException for a status other than 200, 201, 204 and 404;
  // EXDataClientRequestException for one of those with an error object instead of a result;
  // EXDataResponseException for an answer without JSON or without "value"; the HTTP client's errors.
  TXDataOperationResult InvokeOperation(const std::string& AInterfaceName, const std::string& AOperation,
                                        const std::optional<nlohmann::json>& ABody,
                                        const std::vector<std::string>& AOutNames,
                                        const std::vector<std::string>& APeerTexts = {});

private:
  std::string OperationUri(const std::string& AInterfaceName, const std::string& AOperation) const;

  std::unique_ptr<THttpClient> FHttpClient;
  std::string FUri;
};
