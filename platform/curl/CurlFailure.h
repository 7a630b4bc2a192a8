#pragma once
// The text of a failed transfer: which hop failed (the proxy or the server), where, and why.

#include <curl/curl.h>

#include <cstdint>
#include <string>

// A limit on what a peer may send: every read of its bytes is bounded.
enum class TCurlLimit {
  None,
  HeaderSection,   // all header lines of the transfer: every hop's, interim answers and trailers included
  HeaderLine,      // one header line, as libcurl bounds it
  TrailerLine,     // one trailer line after a chunked body, as libcurl bounds it
  ChunkLine,       // one chunk-size line of a chunked body, its extensions included
  ChunkSizeDigits, // the hexadecimal digits of one chunk size, as libcurl bounds them (LimitBytes counts digits)
  Body             // the body after decoding
};

struct TCurlFailure {
  CURLcode Code = CURLE_OK;
  std::string Detail;                  // curl's error buffer, already free of credentials
  std::string Url;                     // the request URL without user information
  std::string Target;                  // host:port of the server
  std::string Proxy;                   // host:port of the proxy; empty for a direct connection
  bool Tunnel = false;                 // through the proxy by a CONNECT tunnel (an HTTPS request)
  long ConnectStatus = 0;              // the proxy's answer to CONNECT; 0 when there was none
  long RequestStatus = 0;              // a proxy's 407 to a request it was to forward without a tunnel
  std::string ProxyReason;             // the reason phrase of either, already on one line and cut short
  int OsError = 0;                     // errno of a failed connect (CURLINFO_OS_ERRNO); 0 when none
  TCurlLimit Limit = TCurlLimit::None; // the limit that stopped the transfer
  std::int64_t LimitBytes = 0;         // its size in bytes
  bool AtProxy = false;                // it failed while the proxy's answer to CONNECT was read
  long Status = 0;                     // the server's status, once its answer has begun; 0 before
  // The content encoding ("gzip") of a body that held data after the end of its compressed stream.
  std::string TrailingEncoding;
  // What is wrong with the certificate store (CertStore.h), told with a certificate failure.
  std::string StoreProblems;
};

// "256 KiB", "64 MiB", "100 bytes".
std::string DescribeSize(std::int64_t ABytes);

// True for the codes that a bad certificate store yields: a certificate of the server or an HTTPS proxy
// not verified, or the store's file not loaded.
bool IsCertificateFailure(CURLcode ACode);

// True when the proxy answered CONNECT with anything but 2xx: the proxy refused, not the server.
bool ProxyRefusedTunnel(const TCurlFailure& AFailure);

std::string DescribeCurlFailure(const TCurlFailure& AFailure);
