#include "platform/xdata/XDataClient.h"

#include "platform/curl/CurlUrl.h"
#include "platform/xdata/XDataClientException.h"
#include "platform/xdata/XDataJson.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsResultStatus(int AStatus)
{
  return AStatus == 200 || AStatus == 201 || AStatus == 204 || AStatus == 404;
}

// "application/json", with any parameters.
bool IsJson(std::string AContentType)
{
  AContentType = AContentType.substr(0, AContentType.find(';'));
  std::erase_if(AContentType, [](unsigned char C) { return std::isspace(C); });
  std::transform(AContentType.begin(), AContentType.end(), AContentType.begin(),
                 [](unsigned char C) { return std::tolower(C); });
  return AContentType == "application/json";
}

std::string Text(const nlohmann::json* AValue)
{
  if (!AValue || AValue->is_null())
    return {};
  return AValue->is_string() ? AValue->get<std::string>() : AValue->dump();
}

struct TServerError {
  std::string Code;
  std::string Message;
};

// The error object {"error":{"code":..,"message":..}} of a body, if it holds one.
std::optional<TServerError> ServerErrorOf(const nlohmann::json& ABody)
{
  const nlohmann::json* lError = FindXDataMember(ABody, "error");
  if (!lError || !lError->is_object())
    return std::nullopt;
  return TServerError{Text(FindXDataMember(*lError, "code")), Text(FindXDataMember(*lError, "message"))};
}

std::optional<TServerError> ServerErrorOf(THttpResponse& AResponse)
{
  if (!IsJson(AResponse.ContentType()))
    return std::nullopt;
  try {
    return ServerErrorOf(ParseXDataBody(AResponse.ContentAsBytes(), "error body"));
  } catch (const EXDataResponseException&) {
    return std::nullopt;
  }
}

std::string RequestFailed(const std::string& AUri, int AStatus, const std::optional<TServerError>& AError,
                          const std::string& AReason)
{
  std::string lText = "XData request " + AUri + " failed with status " + std::to_string(AStatus);
  if (AError)
    return lText + ": " + (AError->Code.empty() ? "" : AError->Code + ": ") + AError->Message;
  return AReason.empty() ? lText : lText + ": " + AReason;
}

TXDataOperationResult ReadAnswer(THttpResponse& AResponse, const std::string& AUri)
{
  const int lStatus = AResponse.StatusCode();
  if (!IsResultStatus(lStatus)) {
    const std::optional<TServerError> lError = ServerErrorOf(AResponse);
    throw EXDataOperationRequestException(RequestFailed(AUri, lStatus, lError, AResponse.StatusReason()), lStatus,
                                          lError ? lError->Code : "", lError ? lError->Message : "");
  }
  const std::string lWhere = "XData response from " + AUri + " (status " + std::to_string(lStatus) + ")";
  const TBytes lBody = AResponse.ContentAsBytes();
  if (lBody.empty())
    throw EXDataResponseException(lWhere + " holds no result");
  nlohmann::json lObject = ParseXDataBody(lBody, lWhere);
  if (FindXDataMember(lObject, "value"))
    return TXDataOperationResult(std::move(lObject), lWhere);
  // A missing service or operation never counts as reached.
  if (const std::optional<TServerError> lError = ServerErrorOf(lObject))
    throw EXDataClientRequestException(RequestFailed(AUri, lStatus, lError, ""), lStatus, lError->Code,
                                       lError->Message);
  throw EXDataResponseException(lWhere + " holds no result");
}

} // namespace

TXDataClient::TXDataClient() : TXDataClient(std::make_unique<THttpClient>()) {}

TXDataClient::TXDataClient(std::unique_ptr<THttpClient> AHttpClient) : FHttpClient(std::move(AHttpClient)) {}

std::string TXDataClient::OperationUri(const std::string& AInterfaceName, const std::string& AOperation) const
{
  const std::string lService = AInterfaceName.starts_with('I') ? AInterfaceName.substr(1) : AInterfaceName;
  return FUri + (FUri.ends_with('/') ? "" : "/") + lService + "/" + AOperation;
}

TXDataOperationResult TXDataClient::InvokeOperation(const std::string& AInterfaceName, const std::string& AOperation,
                                                    const std::optional<nlohmann::json>& ABody)
{
  const std::string lUri = OperationUri(AInterfaceName, AOperation);
  THttpRequest lRequest("POST", lUri);
  lRequest.Headers().SetValue("Accept", "application/json");
  if (ABody) {
    const std::string lText = ABody->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    lRequest.Headers().SetValue("Content-Type", "application/json");
    lRequest.SetContent(TBytes(lText.begin(), lText.end()));
  }
  const std::unique_ptr<THttpResponse> lResponse = FHttpClient->Send(lRequest);
  return ReadAnswer(*lResponse, RedactUrl(lUri));
}
