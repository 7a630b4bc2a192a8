/*
 * Carries one HTTP client connection through its whole life. Open resolves the first hop, connects
 * over TCP, sends a CONNECT through the proxy when the route tunnels, and does the TLS handshake
 * for an https target. Exchange then writes one request and reads answers until a final one
 * arrives. Every blocking step goes through Await, which runs FIo until the step's handler fires
 * or the deadline passes, and closes the socket on expiry. Reads go through ReadAnswer and
 * ParseBuffered, which share FBuffer and TSynaAnswerLimits: bytes beyond one answer stay buffered
 * for the next. Failures are reported through FRoute's Fail methods.
 */
#include "platform/synapse/SynaConnection.h"

#include "platform/rtl/CallWithin.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/write.hpp>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using boost::system::error_code;
using tcp = asio::ip::tcp;

namespace {

// The most one read takes from the socket.
constexpr std::size_t cReadSize = 64 * 1024;

// Interim answers (100 Continue, 103 Early Hints) precede the final one; 101 ends the exchange.
bool IsInterim(unsigned AStatus)
{
  // Tunnel and Exchange read another answer after an interim one, so 101 is left out to be
  // returned as the final answer.
  return AStatus >= 100 && AStatus < 200 && AStatus != 101;
}

TSynaReadPhase PhaseOf(const http::basic_parser<false>& AParser)
{
  if (!AParser.is_header_done())
    return TSynaReadPhase::Header;
  return AParser.chunked() ? TSynaReadPhase::Chunks : TSynaReadPhase::Body;
}

// The connection's end where more of the answer was expected: the end of a body that lasts until it,
// or an answer cut short.
error_code EndOfAnswer(http::basic_parser<false>& AParser)
{
  // If nothing of an answer arrived, end_of_stream is returned, which FailForAnswer reports as no
  // answer. Otherwise put_eof succeeds only when the body runs until the connection's end, and
  // gives partial_message when it does not.
  if (!AParser.got_some())
    return http::error::end_of_stream;
  error_code lError;
  AParser.put_eof(lError);
  return lError;
}

// The peer closed the connection (cleanly or not) where an answer was expected.
bool IsClosedByPeer(const error_code& AError)
{
  return AError == http::error::end_of_stream || AError == asio::error::eof ||
         AError == asio::error::connection_reset || AError == asio::error::connection_aborted ||
         AError == asio::error::broken_pipe || AError == ssl::error::stream_truncated;
}

// Without close_notify a TLS peer's closing shows as a truncated stream; for an answer whose length is
// the connection's end, that end is the answer's end all the same.
template <class TParser> bool EndsAtClose(TParser& AParser, const error_code& AError)
{
  // Only a body with neither chunking nor Content-Length ends at the close. A header still
  // unfinished, or a framed body, keeps stream_truncated as an error.
  if (AError != ssl::error::stream_truncated || !AParser.is_header_done() || AParser.chunked() ||
      AParser.content_length())
    return false;
  error_code lError;
  AParser.put_eof(lError);
  return !lError;
}

// getaddrinfo cannot be cancelled, and asio's resolver waits for it when cancelled: a name server that
// never answers would hold the request for as long as the system's resolver keeps asking. The lookup
// runs on a thread of its own, which the request abandons when its deadline passes.
struct TLookup {
  error_code Error;
  tcp::resolver::results_type Endpoints;
};

// The lookup has an io_context of its own because it runs on another thread. It shares nothing
// with FIo, which the abandoned thread could otherwise still touch.
TLookup LookUp(const std::string& AHost, const std::string& APort)
{
  asio::io_context lIo;
  tcp::resolver lResolver(lIo);
  TLookup lLookup;
  lLookup.Endpoints = lResolver.resolve(AHost, APort, lLookup.Error);
  return lLookup;
}

std::string VerifyError(SSL* ASsl)
{
  const long lResult = SSL_get_verify_result(ASsl);
  // An empty result means verification passed, so Handshake reports the failure as a TLS error
  // rather than a certificate one.
  return lResult == X509_V_OK ? std::string() : X509_verify_cert_error_string(lResult);
}

} // namespace

TSynaConnection::TSynaConnection(asio::io_context& AIo, TSynaRoute ARoute)
    : FIo(AIo), FRoute(std::move(ARoute)), FTcp(AIo)
{
}

TSynaConnection::~TSynaConnection()
{
  Abort();
}

void TSynaConnection::Abort()
{
  error_code lIgnored;
  // Closing the socket makes every pending connect, read or write on it complete with
  // operation_aborted.
  FTcp.socket().close(lIgnored);
}

bool TSynaConnection::Await(const std::function<void(TCompletion)>& AStart, const TSynaDeadline& ADeadline,
                            error_code& AError)
{
  // lDone and AError live in this frame and the handler writes them. The function therefore never
  // returns before that handler has run.
  bool lDone = false;
  AStart([&lDone, &AError](const error_code& AResult) {
    AError = AResult;
    lDone = true;
  });
  // restart is needed because run_for leaves FIo stopped once it runs out of work, and a later run
  // would otherwise return at once.
  FIo.restart();
  const auto lLeft = ADeadline.At - TSynaClock::now();
  // With no time left FIo is not run at all, and the operation is cancelled just as if it had run
  // out.
  if (lLeft > TSynaClock::duration::zero())
    FIo.run_for(lLeft);
  if (lDone)
    return true;
  Abort();
  // The cancelled operation's handler refers to this frame: let it finish first.
  FIo.restart();
  FIo.run();
  return false;
}

template <class TOperation> void TSynaConnection::OnStream(TOperation AOperation)
{
  // Once Handshake has set FTls, every read and write goes through TLS. The generic operation is
  // built for both stream types.
  if (FTls)
    AOperation(*FTls);
  else
    AOperation(FTcp);
}

void TSynaConnection::FailAtConnectHop(TSynaFailure AFailure, const std::string& ADetail) const
{
  // Resolve and Connect deal with the first hop, so for a route that uses a proxy their failures
  // go through FailAtProxy before FailAtServer is reached.
  if (FRoute.UsesProxy())
    FRoute.FailAtProxy(AFailure, ADetail);
  FRoute.FailAtServer(AFailure, ADetail);
}

void TSynaConnection::Open(TSSLClientContext AContext, const TSynaDeadline& ADeadline)
{
  // Order matters: Tunnel writes the CONNECT in the clear on FTcp, and the TLS handshake then runs
  // inside the tunnel it opened.
  Connect(Resolve(ADeadline), ADeadline);
  if (FRoute.Tunnels())
    Tunnel(ADeadline);
  if (FRoute.Target().IsHttps())
    Handshake(std::move(AContext), ADeadline);
}

tcp::resolver::results_type TSynaConnection::Resolve(const TSynaDeadline& ADeadline)
{
  const std::string& lHost = FRoute.ConnectHost();
  const std::string lPort = std::to_string(FRoute.ConnectPort());
  error_code lNotAnAddress;
  const asio::ip::address lAddress = asio::ip::make_address(lHost, lNotAnAddress);
  // A literal address needs no lookup; the results hold that one endpoint under the host and port
  // given.
  if (!lNotAnAddress)
    return tcp::resolver::results_type::create(tcp::endpoint(lAddress, FRoute.ConnectPort()), lHost, lPort);
  std::optional<TLookup> lLookup;
  try {
    // The lambda copies the host and port, so an abandoned lookup holds nothing of this frame. An
    // empty result means the deadline passed first.
    lLookup = CallWithin<TLookup>([lHost, lPort] { return LookUp(lHost, lPort); }, ADeadline.At);
  } catch (const std::system_error& E) {
    FailAtConnectHop(TSynaFailure::Resolve, "host name '" + lHost + "' could not be looked up: " + E.what());
  }
  if (!lLookup)
    FailAtConnectHop(TSynaFailure::Timeout, ADeadline.Name + " ran out while resolving " + lHost);
  if (lLookup->Error)
    FailAtConnectHop(TSynaFailure::Resolve,
                     "host name '" + lHost + "' could not be resolved: " + lLookup->Error.message());
  return lLookup->Endpoints;
}

void TSynaConnection::Connect(const tcp::resolver::results_type& AEndpoints, const TSynaDeadline& ADeadline)
{
  error_code lError;
  const bool lDone = Await(
      [&](TCompletion ADone) {
        // Connecting to a range of endpoints tries each in turn. ADone gets the error of the last
        // attempt when none succeeds.
        FTcp.async_connect(AEndpoints, [ADone](const error_code& AResult, const tcp::endpoint&) { ADone(AResult); });
      },
      ADeadline, lError);
  if (!lDone)
    FailAtConnectHop(TSynaFailure::Timeout, ADeadline.Name + " ran out while connecting");
  if (lError)
    FailAtConnectHop(TSynaFailure::Connect, "could not connect: " + lError.message());
  // Failing to set no_delay leaves the connection usable, so that error is not checked.
  FTcp.socket().set_option(tcp::no_delay(true), lError);
}

void TSynaConnection::Tunnel(const TSynaDeadline& ADeadline)
{
  const std::string lTarget = FRoute.Target().HostPort();
  // The CONNECT target is "host:port" in authority form, sent as HTTP/1.1.
  http::request<http::empty_body> lRequest{http::verb::connect, lTarget, 11};
  lRequest.set(http::field::host, lTarget);
  if (!FRoute.ProxyAuthorization().empty())
    lRequest.set(http::field::proxy_authorization, FRoute.ProxyAuthorization());
  error_code lError;
  if (!Await(
          [&](TCompletion ADone) {
            http::async_write(FTcp, lRequest, [ADone](const error_code& AResult, std::size_t) { ADone(AResult); });
          },
          ADeadline, lError))
    FRoute.FailAtProxy(TSynaFailure::Timeout, ADeadline.Name + " ran out while sending CONNECT");
  if (lError)
    FRoute.FailAtProxy(TSynaFailure::Transfer, "CONNECT could not be sent: " + lError.message());

  // The answer to CONNECT has a header only; what follows a 2xx answer belongs to the tunnel.
  TSynaAnswerLimits lLimits;
  // One lLimits serves every answer to CONNECT, so interim answers count against the same 256 KiB
  // header section.
  for (;;) {
    http::response_parser<http::empty_body> lParser;
    // skip(true) makes the parser stop at the header's end. Any bytes after a 2xx header stay in
    // FBuffer.
    lParser.skip(true);
    if (!Await([&](TCompletion ADone) { ReadAnswer(lParser, lLimits, ADone); }, ADeadline, lError))
      FRoute.FailAtProxy(TSynaFailure::Timeout, ADeadline.Name + " ran out while waiting for the answer to CONNECT");
    // The limit is checked before the error itself, so buffer_overflow and header_limit are
    // reported as the limit they stand for.
    if (const std::string lLimit = lLimits.Exceeded(lError, PhaseOf(lParser), Pending()); !lLimit.empty())
      FRoute.FailAtProxy(TSynaFailure::Content, "its answer to CONNECT " + lLimit);
    if (lError)
      FRoute.FailAtProxy(TSynaFailure::Transfer, "no valid answer to CONNECT: " + lError.message());
    const unsigned lStatus = lParser.get().result_int();
    if (IsInterim(lStatus))
      continue;
    if (lStatus < 200 || lStatus > 299)
      FRoute.ProxyRefused(static_cast<int>(lStatus), std::string(lParser.get().reason()));
    break;
  }
  // The TLS stream reads from the socket and not from FBuffer, so bytes already buffered could
  // never reach the handshake.
  if (FBuffer.size() != 0)
    FRoute.FailAtProxy(TSynaFailure::Transfer, "it sent data into the tunnel before the TLS handshake");
}

void TSynaConnection::Handshake(TSSLClientContext AContext, const TSynaDeadline& ADeadline)
{
  // FContext keeps the shared context alive as long as FTls uses it, and keeps the store for the
  // certificate error's diagnosis.
  FContext = std::move(AContext);
  FTls = std::make_unique<ssl::stream<beast::tcp_stream&>>(FTcp, *FContext.Context);
  SSL* lSsl = FTls->native_handle();
  const std::string& lHost = FRoute.Target().Host;
  error_code lError;
  // make_address serves only to tell a host name, where lError is set, from a literal address.
  asio::ip::make_address(lHost, lError);
  // A name is sent as SNI and checked against the certificate's names; an address against its addresses.
  const bool lNamed =
      lError ? SSL_set_tlsext_host_name(lSsl, lHost.c_str()) == 1 && SSL_set1_host(lSsl, lHost.c_str()) == 1
             : X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(lSsl), lHost.c_str()) == 1;
  if (!lNamed)
    FRoute.FailAtServer(TSynaFailure::Setup, "the host name check could not be prepared for " + lHost);
  if (!Await([&](TCompletion ADone) { FTls->async_handshake(ssl::stream_base::client, ADone); }, ADeadline, lError))
    FRoute.FailAtServer(TSynaFailure::Timeout, ADeadline.Name + " ran out during the TLS handshake");
  if (!lError)
    return;
  // A certificate that failed verification is reported with what is known wrong with the named
  // store, in parentheses.
  if (const std::string lVerifyError = VerifyError(lSsl); !lVerifyError.empty()) {
    const std::string lStore = CertStoreProblems(FContext.Store);
    FRoute.FailAtServer(TSynaFailure::Certificate, "the certificate of " + FRoute.Target().HostPort() +
                                                       " could not be verified: " + lVerifyError +
                                                       (lStore.empty() ? std::string() : " (" + lStore + ")"));
  }
  FRoute.FailAtServer(TSynaFailure::Tls,
                      "TLS handshake with " + FRoute.Target().HostPort() + " failed: " + lError.message());
}

std::optional<TSynaConnection::TResponse> TSynaConnection::Exchange(TRequest& ARequest, bool AHeadOnly,
                                                                    std::size_t ALimit, const TSynaDeadline& ADeadline)
{
  // lReused is false only on this connection's first Exchange.
  const bool lReused = std::exchange(FUsed, true);
  error_code lError;
  if (!Await(
          [&](TCompletion ADone) {
            OnStream([&](auto& AStream) {
              http::async_write(AStream, ARequest, [ADone](const error_code& AResult, std::size_t) { ADone(AResult); });
            });
          },
          ADeadline, lError))
    FRoute.FailAtServer(TSynaFailure::Timeout, ADeadline.Name + " ran out while sending the request");
  // On a reused connection the peer may have closed it while idle. nullopt tells the caller that
  // no answer came and none was begun.
  if (lError && lReused && IsClosedByPeer(lError))
    return std::nullopt;
  if (lError)
    FRoute.FailAtServer(TSynaFailure::Transfer, "the request could not be sent: " + lError.message());

  TSynaAnswerLimits lLimits(ALimit);
  for (;;) {
    http::response_parser<http::vector_body<std::uint8_t>> lParser;
    // Each answer gets a fresh parser. The body limit and HEAD's headers-only reading apply to
    // every answer of the exchange.
    lParser.body_limit(ALimit);
    lParser.skip(AHeadOnly);
    if (!Await([&](TCompletion ADone) { ReadAnswer(lParser, lLimits, ADone); }, ADeadline, lError))
      FRoute.FailAtServer(TSynaFailure::Timeout, ADeadline.Name + " ran out while waiting for the answer");
    // A close-delimited body that ends without close_notify is accepted as complete.
    if (lError && EndsAtClose(lParser, lError))
      lError = {};
    // Once any byte of an answer has arrived, the close is reported as an incomplete answer rather
    // than returned as nullopt.
    if (lError && lReused && !lParser.got_some() && IsClosedByPeer(lError))
      return std::nullopt;
    FailForAnswer(lParser, lLimits, lError);
    const unsigned lStatus = lParser.get().result_int();
    // The parser takes any three digits; below 100 there is no status, and 0 would read as "no answer".
    if (lStatus < 100)
      FRoute.FailAtServer(TSynaFailure::Transfer, "the answer is not valid HTTP: status " + std::to_string(lStatus));
    if (!IsInterim(lStatus))
      return lParser.release();
  }
}

void TSynaConnection::FailForAnswer(const http::basic_parser<false>& AParser, const TSynaAnswerLimits& ALimits,
                                    const error_code& AError) const
{
  // Checks run from the most specific to the most general: a limit, then an answer cut short, then
  // a close with no answer, then any other parse error. No error reports nothing.
  if (const std::string lLimit = ALimits.Exceeded(AError, PhaseOf(AParser), Pending()); !lLimit.empty())
    FRoute.FailResponse(TSynaFailure::Content, lLimit);
  if (AError == http::error::partial_message || (IsClosedByPeer(AError) && AParser.got_some()))
    FRoute.FailAtServer(TSynaFailure::Transfer, "the answer ended before it was complete");
  if (IsClosedByPeer(AError))
    FRoute.FailAtServer(TSynaFailure::Transfer, "the server closed the connection without answering");
  if (AError)
    FRoute.FailAtServer(TSynaFailure::Transfer, "the answer is not valid HTTP: " + AError.message());
}

void TSynaConnection::ReadAnswer(http::basic_parser<false>& AParser, TSynaAnswerLimits& ALimits,
                                 const TCompletion& ADone)
{
  // Buffered bytes are parsed before the socket is read, since a previous answer or read may
  // already hold this one.
  const error_code lParsed = ParseBuffered(AParser, ALimits);
  if (lParsed != http::error::need_more)
    return ADone(lParsed);
  const std::size_t lLimit = ALimits.BufferLimit(PhaseOf(AParser), Pending());
  // A full buffer means the header, chunk-size line or trailers being parsed did not fit within
  // its limit. Exceeded turns this into the limit's message. For example, an unfinished chunk-size
  // line stops at 4096 + 4 bytes.
  if (FBuffer.size() >= lLimit)
    return ADone(http::error::buffer_overflow);
  // Each read takes at most 64 KiB and never more than the limit leaves room for. For example, 100
  // bytes buffered under a 4100-byte chunk line limit leaves room for a read of 4000.
  const auto lSpace = FBuffer.prepare(std::min(lLimit - FBuffer.size(), cReadSize));
  OnStream([&](auto& AStream) {
    // The handler refers to AParser and ALimits in the caller's frame, which Await keeps alive
    // until the handler has run. Without an error it parses again and reads more as needed.
    AStream.async_read_some(lSpace, [this, &AParser, &ALimits, ADone](const error_code& AError, std::size_t ABytes) {
      FBuffer.commit(ABytes);
      // asio's eof is turned into the parser's own verdict on whether the answer was complete.
      if (AError == asio::error::eof)
        ADone(EndOfAnswer(AParser));
      else if (AError)
        ADone(AError);
      else
        ReadAnswer(AParser, ALimits, ADone);
    });
  });
}

error_code TSynaConnection::ParseBuffered(http::basic_parser<false>& AParser, TSynaAnswerLimits& ALimits)
{
  while (FBuffer.size() != 0 && !AParser.is_done()) {
    const TSynaReadPhase lPhase = PhaseOf(AParser);
    if (lPhase == TSynaReadPhase::Header)
      AParser.header_limit(static_cast<std::uint32_t>(ALimits.HeaderLeft()));
    // The parser sees no more than the limit lets the buffer hold: a chunk-size line that arrived whole
    // with what came before it must still fit within its limit.
    const std::string_view lPending = Pending();
    // The window is capped because Beast's parser accepts more than the limit when given it in one
    // piece.
    const std::size_t lWindow = std::min(lPending.size(), ALimits.BufferLimit(lPhase, lPending));
    error_code lError;
    std::size_t lUsed = 0;
    try {
      lUsed = AParser.put(asio::buffer(lPending.data(), lWindow), lError);
    } catch (const std::length_error&) {
      // Beast's fields hold no name or value of 64 KiB or more.
      return boost::system::errc::make_error_code(boost::system::errc::value_too_large);
    }
    // Only what the parser took is consumed; the rest stays pending for the next pass or answer.
    FBuffer.consume(lUsed);
    // Without eager parsing the parser stops at the header's end: what it took is header only.
    if (lPhase == TSynaReadPhase::Header)
      ALimits.CountHeader(lUsed);
    // A put that needs more bytes returns need_more here, which ReadAnswer takes as the cue to
    // read.
    if (lError)
      return lError;
  }
  return AParser.is_done() ? error_code() : error_code(http::error::need_more);
}

std::string_view TSynaConnection::Pending() const
{
  // A view of the bytes the parser has not taken. It is taken anew after every consume, since
  // consuming changes the buffer.
  return {static_cast<const char*>(FBuffer.data().data()), FBuffer.size()};
}
