#pragma once
// One connection of the socket HTTP client: TCP to the server or to the proxy, the CONNECT tunnel
// through the proxy, TLS to the server, and request-answer exchanges over it. Every operation is
// asynchronous and driven by the io_context until it completes or its deadline passes: Beast's
// synchronous calls would ignore any timeout. The host name lookup, which cannot be cancelled, runs on a
// thread of its own that is abandoned at the deadline; an address needs no lookup and no thread.

#include "platform/synapse/CustomSSL.h"
#include "platform/synapse/SynaAnswerLimits.h"
#include "platform/synapse/SynaRoute.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/vector_body.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

using TSynaClock = std::chrono::steady_clock;

// A point in time by which an operation must have completed, and how error texts name it.
struct TSynaDeadline {
  TSynaClock::time_point At;
  std::string Name; // "the request timeout of 30000 ms"
};

class TSynaConnection {
public:
  using TRequest = boost::beast::http::request<boost::beast::http::vector_body<std::uint8_t>>;
  using TResponse = boost::beast::http::response<boost::beast::http::vector_body<std::uint8_t>>;

  TSynaConnection(boost::asio::io_context& AIo, TSynaRoute ARoute);
  ~TSynaConnection();
  TSynaConnection(const TSynaConnection&) = delete;
  TSynaConnection& operator=(const TSynaConnection&) = delete;

  const TSynaRoute& Route() const { return FRoute; }
  // The next request on this connection goes to ARoute, which must be the same connection's.
  void Retarget(const TSynaRoute& ARoute) { FRoute = ARoute; }

  // Resolves and connects, opens the tunnel through the proxy, and for HTTPS does the TLS handshake
  // with AContext, verifying the server's certificate and host name. Raises ESynapseError naming the hop.
  void Open(TSSLClientContext AContext, const TSynaDeadline& ADeadline);

  // Sends ARequest and reads the final answer (interim 1xx answers are skipped), its body up to ALimit
  // bytes and its header section within TSynaAnswerLimits. Empty when a connection that has carried an
  // earlier exchange turns out closed by the server before any byte of the answer: the request may be
  // sent again on a new connection. Raises ESynapseError for everything else.
  std::optional<TResponse> Exchange(TRequest& ARequest, bool AHeadOnly, std::size_t ALimit,
                                    const TSynaDeadline& ADeadline);
  // False when the peer sent bytes beyond the last answer: they would be read as the next one's.
  bool Reusable() const { return FBuffer.size() == 0; }

private:
  using TCompletion = std::function<void(const boost::system::error_code&)>;

  // Runs the operation that AStart begins until it completes or ADeadline passes; false on timeout,
  // after the operation has been cancelled and has finished.
  bool Await(const std::function<void(TCompletion)>& AStart, const TSynaDeadline& ADeadline,
             boost::system::error_code& AError);
  void Abort();
  boost::asio::ip::tcp::resolver::results_type Resolve(const TSynaDeadline& ADeadline);
  void Connect(const boost::asio::ip::tcp::resolver::results_type& AEndpoints, const TSynaDeadline& ADeadline);
  void Tunnel(const TSynaDeadline& ADeadline);
  void Handshake(TSSLClientContext AContext, const TSynaDeadline& ADeadline);
  // Reads until AParser holds one whole answer (or its header, for a parser that skips the body), no
  // read taking the buffer past ALimits. Completes with Beast's error, buffer_overflow for a full
  // buffer, value_too_large for a header field too long for Beast (ALimits.Exceeded tells which limit).
  void ReadAnswer(boost::beast::http::basic_parser<false>& AParser, TSynaAnswerLimits& ALimits,
                  const TCompletion& ADone);
  // Gives AParser what the buffer holds; need_more while the answer is unfinished.
  boost::system::error_code ParseBuffered(boost::beast::http::basic_parser<false>& AParser, TSynaAnswerLimits& ALimits);
  // The error of a read that failed or ended the answer with the connection, for the server's answer.
  void FailForAnswer(const boost::beast::http::basic_parser<false>& AParser, const TSynaAnswerLimits& ALimits,
                     const boost::system::error_code& AError) const;
  // What the buffer holds that the parser has not taken.
  std::string_view Pending() const;
  [[noreturn]] void FailAtConnectHop(TSynaFailure AFailure, const std::string& ADetail) const;
  // Writes or reads on the TLS stream when there is one, else on the TCP stream.
  template <class TOperation> void OnStream(TOperation AOperation);

  boost::asio::io_context& FIo;
  TSynaRoute FRoute;
  boost::beast::tcp_stream FTcp;
  TSSLClientContext FContext; // outlives FTls, which uses it
  std::unique_ptr<boost::asio::ssl::stream<boost::beast::tcp_stream&>> FTls;
  boost::beast::flat_buffer FBuffer;
  bool FUsed = false;
};
