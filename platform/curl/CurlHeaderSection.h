#pragma once
// The header lines of one transfer, from every hop in turn: a proxy's answers to CONNECT, interim 1xx
// answers, the answer's own headers and the trailers after a chunked body. libcurl caps one line but
// not their sum (trailers not at all), so every byte counts toward one limit here. The section keeps
// the headers of the latest block only, and knows whose lines they are: a proxy's until its tunnel opens.

#include "platform/rtl/HeaderList.h"
#include "platform/rtl/PeerText.h"

#include <cstddef>
#include <string>
#include <string_view>

class TCurlHeaderSection {
public:
  static constexpr std::size_t cLimit = 256 * 1024;

  TCurlHeaderSection() = default;
  // ATunnel: the request goes through a proxy by CONNECT, whose answers come first. AGate shows the
  // reasons: it hides the proxy credentials that the request sent.
  TCurlHeaderSection(bool ATunnel, TPeerTextGate AGate);

  // One line as libcurl hands it over, line break included. False once the section has grown past its
  // limit, for this line and every one after.
  bool Add(std::string_view ALine);

  bool TooLarge() const { return FTooLarge; }
  // The lines so far answer CONNECT: the proxy's, not the server's.
  bool AtProxy() const { return FTunnel && !FTunnelOpen; }
  // No answer's head is complete yet: a proxy's or a server's, after any interim answers.
  bool InHead() const { return FInHead; }
  // The reason of the last status line, as a line of the gate.
  const std::string& Reason() const { return FReason; }
  // Of the latest block, in order; trailers join the answer's headers.
  THeaderList& Headers() { return FHeaders; }
  // The proxy answered the one CONNECT so far with 407 and asked for Basic alone.
  bool ProxyAskedForBasicOnly() const;

private:
  void StatusLine(std::string_view ALine);
  void HeaderLine(std::string_view ALine);
  void EndOfBlock();

  bool FTunnel = false;
  TPeerTextGate FGate;
  std::size_t FBytes = 0;
  bool FTooLarge = false;
  bool FTunnelOpen = false;
  bool FInHead = true;
  long FStatus = 0; // of the block being read
  bool FOffersBasic = false;
  bool FOffersOther = false;
  int FConnectAnswers = 0;
  bool FLastConnectBasicOnly = false;
  std::string FReason;
  THeaderList FHeaders;
};
