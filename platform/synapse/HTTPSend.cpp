/*
 * Sends one request per HTTPMethod call. BuildRequest turns the method, route and settings into a
 * Beast request. Connection reuses the kept TSynaConnection when the route allows it, or opens a
 * new one. Exchange sends the request and reads the answer, and Accept stores the status, headers
 * and decoded body. FIo and the kept connection are shared between calls, and any failure discards
 * the connection.
 */
#include "platform/synapse/HTTPSend.h"

#include "platform/synapse/ContentDecoding.h"
#include "platform/synapse/CustomSSL.h"

#include <boost/beast/http/field.hpp>
#include <boost/beast/http/verb.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace http = boost::beast::http;

namespace {

// RFC 9110 token characters: a method or a header name.
bool IsToken(const std::string& AText)
{
  return !AText.empty() && std::all_of(AText.begin(), AText.end(), [](unsigned char C) {
    // strchr would match the string's terminator for a zero byte, so C != 0 excludes NUL
    // explicitly.
    return std::isalnum(C) || (C != 0 && std::strchr("!#$%&'*+-.^_`|~", C) != nullptr);
  });
}

bool HasLineBreak(const std::string& AText)
{
  // The length argument keeps the NUL in the searched set; a bare literal would end before it.
  return AText.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

bool MayCarryBody(const std::string& AMethod)
{
  // Only GET and HEAD count as bodiless, and even they get a body when the document is not empty.
  return AMethod != "GET" && AMethod != "HEAD";
}

TSynaDeadline Deadline(TSynaClock::time_point AStart, std::chrono::milliseconds ALength, const char* AName)
{
  // Builds the message used when time runs out, such as "the request timeout of 30000 ms".
  return {AStart + ALength, "the " + std::string(AName) + " timeout of " + std::to_string(ALength.count()) + " ms"};
}

} // namespace

THTTPSend::THTTPSend() = default;

THTTPSend::~THTTPSend()
{
  // The connection's operations run on FIo: end it first.
  FConnection.reset();
}

std::string THTTPSend::ResponseHeader(const std::string& AName) const
{
  return HeaderValue(FResponseHeaders, AName);
}

void THTTPSend::Clear()
{
  FHeaders.clear();
  FDocument.clear();
  FResultCode = 0;
  FResultString.clear();
  FGate = TPeerTextGate();
  FResponseHeaders.clear();
}

void THTTPSend::HTTPMethod(const std::string& AMethod, const std::string& AURL)
{
  // The previous results are cleared first, so a failing call leaves no part of the earlier
  // answer.
  FResultCode = 0;
  FResultString.clear();
  FGate = TPeerTextGate();
  FResponseHeaders.clear();
  const TSynaClock::time_point lStart = TSynaClock::now();
  const TSynaRoute lRoute(AURL, FProxy);
  // The request deadline counts from lStart, before connecting, so connect time is part of it.
  const TSynaDeadline lDeadline = Deadline(lStart, FTimeouts.Request, "request");
  TSynaConnection::TRequest lRequest = BuildRequest(AMethod, lRoute);
  try {
    for (;;) {
      std::optional<TSynaConnection::TResponse> lResponse =
          Connection(lRoute, lStart, lDeadline).Exchange(lRequest, AMethod == "HEAD", FMaxResponseSize, lDeadline);
      if (lResponse) {
        Accept(lRoute, std::move(*lResponse));
        return;
      }
      // The server closed the kept connection before answering: the request goes once more on a new
      // one, which never answers empty.
      FConnection.reset();
    }
  } catch (...) {
    // Resetting here means a connection left mid-exchange is never handed to the next call.
    FConnection.reset();
    throw;
  }
}

TSynaConnection::TRequest THTTPSend::BuildRequest(const std::string& AMethod, const TSynaRoute& ARoute) const
{
  if (!IsToken(AMethod))
    throw ESynapseError(TSynaFailure::Setup, "Invalid HTTP method '" + AMethod + "'");
  TSynaConnection::TRequest lRequest;
  lRequest.version(11);
  // Known verbs use Beast's enum; any other method is sent as its text, already checked to be a
  // token.
  const http::verb lVerb = http::string_to_verb(AMethod);
  if (lVerb == http::verb::unknown)
    lRequest.method_string(AMethod);
  else
    lRequest.method(lVerb);
  lRequest.target(ARoute.RequestTarget());
  lRequest.set(http::field::host, ARoute.Target().HostHeader());
  if (!FUserAgent.empty())
    lRequest.set(http::field::user_agent, FUserAgent);
  lRequest.set(http::field::accept_encoding, "gzip, deflate");
  lRequest.set(http::field::connection, FKeepAlive ? "keep-alive" : "close");
  // Through a plain proxy the credentials travel in each request; when tunnelling they stay out of
  // the request, so the server never sees them.
  if (ARoute.UsesProxy() && !ARoute.Tunnels() && !ARoute.ProxyAuthorization().empty())
    lRequest.set(http::field::proxy_authorization, ARoute.ProxyAuthorization());
  if (MayCarryBody(AMethod) || !FDocument.empty()) {
    lRequest.set(http::field::content_type, FMimeType);
    lRequest.body() = FDocument;
  }
  // Caller headers are set after the client's own, so a caller's User-Agent replaces the default.
  // A bad name or a value with a line break would split the request, so it raises Setup.
  for (const auto& [lName, lValue] : FHeaders) {
    if (!IsToken(lName) || HasLineBreak(lValue))
      throw ESynapseError(TSynaFailure::Setup, "Invalid request header '" + lName + "'");
    lRequest.set(lName, lValue);
  }
  // prepare_payload derives the body framing, such as Content-Length, from the body set above.
  lRequest.prepare_payload();
  return lRequest;
}

TSynaConnection& THTTPSend::Connection(const TSynaRoute& ARoute, TSynaClock::time_point AStart,
                                       const TSynaDeadline& ARequestDeadline)
{
  // SameConnection decides reuse; Retarget then points the kept connection at the new route.
  if (FConnection && FConnection->Route().SameConnection(ARoute)) {
    FConnection->Retarget(ARoute);
    return *FConnection;
  }
  FConnection.reset();
  TSSLClientContext lContext;
  if (ARoute.Target().IsHttps()) {
    try {
      // A TLS layer that cannot give a context, such as TSSLNone, is reported at the server hop as
      // a Setup failure.
      lContext = SSLImplementation()->ClientContext();
    } catch (const ESynapseError& E) {
      ARoute.FailAtServer(TSynaFailure::Setup, E.what());
    }
  }
  TSynaDeadline lConnectDeadline = Deadline(AStart, FTimeouts.Connect, "connect");
  // The connect deadline is the earlier of the two: with 15 s connect and 30 s request it is 15 s
  // after the start, but with a 10 s request timeout it is 10 s.
  if (ARequestDeadline.At < lConnectDeadline.At)
    lConnectDeadline = ARequestDeadline;
  auto lConnection = std::make_unique<TSynaConnection>(FIo, ARoute);
  lConnection->Open(std::move(lContext), lConnectDeadline);
  FConnection = std::move(lConnection);
  return *FConnection;
}

void THTTPSend::Accept(const TSynaRoute& ARoute, TSynaConnection::TResponse AResponse)
{
  // The reason goes through the route's gate, so proxy credentials it may echo are hidden.
  FResultCode = static_cast<int>(AResponse.result_int());
  FGate = ARoute.Gate();
  FResultString = FGate.Line(std::string(AResponse.reason()));
  for (const auto& lField : AResponse)
    FResponseHeaders.emplace_back(std::string(lField.name_string()), std::string(lField.value()));
  // The connection is kept only when the client wants keep-alive, the answer allows it and the
  // connection can be reused.
  if (!FKeepAlive || !AResponse.keep_alive() || !FConnection->Reusable())
    FConnection.reset();
  // Sent to the proxy in plain HTTP, a 407 is the proxy's answer, not the server's.
  if (ARoute.UsesProxy() && !ARoute.Tunnels() && FResultCode == 407)
    ARoute.ProxyRefused(FResultCode, std::string(AResponse.reason()));
  try {
    // FMaxResponseSize bounds the decoded size too. The gate hides credentials in the quoted
    // header of an unknown coding.
    FDocument = DecodeContent(ResponseHeader("Content-Encoding"), std::move(AResponse.body()), FMaxResponseSize,
                              [&ARoute](const std::string& AText) { return ARoute.Gate().Line(AText); });
  } catch (const ESynapseError& E) {
    // A decoding error is raised again through the route with the status added, so the error names
    // the hop.
    ARoute.FailResponse(TSynaFailure::Content,
                        "with status " + std::to_string(FResultCode) + " could not be decoded: " + E.what());
  }
}
