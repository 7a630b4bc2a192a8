#include "platform/xdata/XDataClient.h"

#include "platform/curl/CurlUrl.h"
#include "platform/xdata/XDataAnswer.h"
#include "platform/xdata/XDataClientException.h"

#include <algorithm>
#include <cctype>

bool IsXDataResultStatus(int AStatus)
{
  return AStatus == 200 || AStatus == 201 || AStatus == 204 || AStatus == 404;
}

namespace {

// "application/json", with any parameters.
bool IsJson(std::string AContentType)
{
  AContentType = AContentType.substr(0, AContentType.find(';'));
  std::erase_if(AContentType, [](unsigned char C) { return std::isspace(C); });
  std::transform(AContentType.begin(), AContentType.end(), AContentType.begin(),
                 [](unsigned char C) { return std::tolower(C); });
  return AContentType == "application/json";
}

// The members of an error object {"error":{"code":..,"message":..}}: read only to be shown.
TXDataName ErrorName()
{
  return {"error", {{"code", {}, TXDataString::PeerLine}, {"message", {}, TXDataString::PeerText}}};
}

struct TServerError {
  const TXDataValue* Code;
  const TXDataValue* Message;
};

// The error object of an answer, if it holds one.
std::optional<TServerError> ServerErrorOf(const TXDataValue& AAnswer)
{
  const TXDataValue* lError = AAnswer.Member("error");
  if (!lError || lError->Kind != TXDataKind::Object)
    return std::nullopt;
  return TServerError{lError->Member("code"), lError->Member("message")};
}

// A string of the error object as the reader kept it, through the gate; any other kind named by its
// kind, never printed.
std::string Shown(const TXDataValue* AValue, const char* AName)
{
  if (!AValue || AValue->Kind == TXDataKind::Null)
    return {};
  if (AValue->Kind != TXDataKind::String)
    return std::string("the error ") + AName + " is " + XDataKindName(AValue->Kind);
  return AValue->Text;
}

std::string RequestFailed(const std::string& AUri, int AStatus, const std::optional<TServerError>& AError,
                          const std::string& AReason)
{
  std::string lText = "XData request " + AUri + " failed with status " + std::to_string(AStatus);
  std::string lDetail;
  if (AError) {
    for (const std::string& lPart : {Shown(AError->Code, "code"), Shown(AError->Message, "message")})
      if (!lPart.empty())
        lDetail += (lDetail.empty() ? "" : ": ") + lPart;
  }
  // The engine gave the reason through the gate already.
  if (lDetail.empty())
    lDetail = AReason;
  return lDetail.empty() ? lText : lText + ": " + lDetail;
}

[[noreturn]] void RaiseServerError(const std::string& AUri, int AStatus, const std::optional<TServerError>& AError,
                                   const std::string& AReason)
{
  const std::string lMessage = RequestFailed(AUri, AStatus, AError, AReason);
  if (IsXDataResultStatus(AStatus))
    throw EXDataClientRequestException(lMessage, AStatus);
  throw EXDataOperationRequestException(lMessage, AStatus);
}

// An answer with a status that carries no result: the server's error object when its body is JSON
// that holds one, else its reason.
[[noreturn]] void RaiseOperationError(THttpResponse& AResponse, const std::string& AUri)
{
  TXDataValue lAnswer;
  if (IsJson(AResponse.ContentType())) {
    try {
      lAnswer = ReadXDataAnswer(AResponse.ContentView(), {ErrorName()}, "error body", AResponse.PeerTextGate());
    } catch (const EXDataResponseException&) {
      // An error body that cannot be read leaves the status and its reason.
    }
  }
  RaiseServerError(AUri, AResponse.StatusCode(), ServerErrorOf(lAnswer), AResponse.StatusReason());
}

TXDataOperationResult ReadAnswer(THttpResponse& AResponse, const std::string& AUri,
                                 const std::vector<std::string>& AOutNames, const std::vector<std::string>& APeerTexts)
{
  const int lStatus = AResponse.StatusCode();
  if (!IsXDataResultStatus(lStatus))
    RaiseOperationError(AResponse, AUri);
  const std::string lWhere = "XData response from " + AUri + " (status " + std::to_string(lStatus) + ")";
  // Read where it lies: a copy would double what a large answer costs.
  const std::span<const std::uint8_t> lBody = AResponse.ContentView();
  if (lBody.empty())
    throw EXDataResponseException(lWhere + " holds no result");
  std::vector<TXDataName> lNames{{"value"}, ErrorName()};
  for (const std::string& lName : AOutNames) {
    const bool lPeerText = std::find(APeerTexts.begin(), APeerTexts.end(), lName) != APeerTexts.end();
    lNames.push_back({lName, {}, lPeerText ? TXDataString::PeerText : TXDataString::Whole});
  }
  TXDataValue lAnswer = ReadXDataAnswer(lBody, lNames, lWhere, AResponse.PeerTextGate());
  if (lAnswer.Member("value"))
    return TXDataOperationResult(std::move(lAnswer), AOutNames, lWhere);
  // A missing service or operation never counts as reached.
  if (const std::optional<TServerError> lError = ServerErrorOf(lAnswer))
    RaiseServerError(AUri, lStatus, lError, AResponse.StatusReason());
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
                                                    const std::optional<nlohmann::json>& ABody,
                                                    const std::vector<std::string>& AOutNames,
                                                    const std::vector<std::string>& APeerTexts)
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
  return ReadAnswer(*lResponse, RedactUrl(lUri), AOutNames, APeerTexts);
}
