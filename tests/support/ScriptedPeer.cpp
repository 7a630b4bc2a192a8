/*
 * Runs a loopback TCP peer on a background thread; it accepts connections one at a time and hands
 * each to the test's script. TPeerConnection gives scripts blocking reads of whole HTTP requests,
 * writes, and a tunnel to another local port. Every wait also polls the peer's stop eventfd, so
 * the destructor can wake any blocked wait, join the thread and close the sockets. Requests read
 * through ReadRequest are recorded under a lock, because tests read them from their own thread.
 */
#include "tests/support/ScriptedPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace {

// The Content-Length of a request head; 0 when it has none.
std::size_t ContentLength(const std::string& AHead)
{
  // Lower-casing lets the header match in any letter case. Because the search starts at a CRLF,
  // only the start of a header line can match.
  std::string lLower;
  for (const char C : AHead)
    lLower += static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  const auto lPos = lLower.find("\r\ncontent-length:");
  // 17 is the length of the prefix searched for, and stoul skips any spaces after the colon.
  return lPos == std::string::npos ? 0 : std::stoul(lLower.substr(lPos + 17));
}

} // namespace

TScriptedPeer::TScript Answering(std::string AAnswer)
{
  // The script reads one request, sends the fixed answer, and drains the connection until the
  // client closes or the peer stops. A connection that closes before sending a full request gets
  // nothing.
  return [AAnswer = std::move(AAnswer)](TPeerConnection& AConnection) {
    if (!AConnection.ReadRequest())
      return;
    AConnection.Write(AAnswer);
    AConnection.WaitForClose();
  };
}

std::string HttpAnswer(const std::string& AStatus, const std::string& ABody, const std::string& AHeaders)
{
  // Each header in AHeaders must end with its own CRLF; Content-Length is appended from the body's
  // size.
  return "HTTP/1.1 " + AStatus + "\r\n" + AHeaders + "Content-Length: " + std::to_string(ABody.size()) + "\r\n\r\n" +
         ABody;
}

bool TPeerConnection::Receive()
{
  // Returns false on stop, on error, or once the client has closed; otherwise it appends up to
  // 4096 received bytes to FPending.
  if (!FPeer.WaitReadable(FFd))
    return false;
  char lBuffer[4096];
  const ssize_t lCount = recv(FFd, lBuffer, sizeof lBuffer, 0);
  if (lCount <= 0)
    return false;
  FPending.append(lBuffer, static_cast<std::size_t>(lCount));
  return true;
}

std::optional<std::string> TPeerConnection::ReadRequest()
{
  std::size_t lHeadEnd;
  while ((lHeadEnd = FPending.find("\r\n\r\n")) == std::string::npos)
    if (!Receive())
      return std::nullopt;
  // The "+ 2" keeps the CRLF of the last header line, so a Content-Length on that line is still
  // found. The total is head, blank line and body: a head ending at 40 with length 5 gives 40 + 4
  // + 5 = 49.
  const std::size_t lTotal = lHeadEnd + 4 + ContentLength(FPending.substr(0, lHeadEnd + 2));
  while (FPending.size() < lTotal)
    if (!Receive())
      return std::nullopt;
  std::string lRequest = FPending.substr(0, lTotal);
  // Bytes past this request stay in FPending, so back-to-back requests are read one per call.
  FPending.erase(0, lTotal);
  FPeer.Record(lRequest);
  return lRequest;
}

void TPeerConnection::Write(const std::string& AText)
{
  std::size_t lSent = 0;
  while (lSent < AText.size()) {
    // Blocks on each send and gives up silently on the first failure. MSG_NOSIGNAL stops a closed
    // client from raising SIGPIPE.
    const ssize_t lCount = send(FFd, AText.data() + lSent, AText.size() - lSent, MSG_NOSIGNAL);
    if (lCount <= 0)
      return;
    lSent += static_cast<std::size_t>(lCount);
  }
}

// Unlike Write, this waits for writability with the stop event in view and reports failure. A
// script can therefore stop when the client no longer reads or the peer is stopping.
bool TPeerConnection::TryWrite(const std::string& AText)
{
  std::size_t lSent = 0;
  while (lSent < AText.size()) {
    if (!FPeer.WaitWritable(FFd))
      return false;
    const ssize_t lCount = send(FFd, AText.data() + lSent, AText.size() - lSent, MSG_NOSIGNAL | MSG_DONTWAIT);
    // An EAGAIN after poll reported the socket writable, or an interrupted send, just retries.
    if (lCount < 0 && (errno == EAGAIN || errno == EINTR))
      continue;
    if (lCount <= 0)
      return false;
    lSent += static_cast<std::size_t>(lCount);
  }
  return true;
}

void TPeerConnection::WaitForClose()
{
  // Discards whatever arrives and returns once Receive fails.
  while (Receive())
    FPending.clear();
}

namespace {

// Sends what one side has to the other; false when either side has closed.
bool Pass(int AFrom, int ATo)
{
  char lBuffer[16 * 1024];
  // Passes on one recv's worth per call and sends it completely before returning.
  const ssize_t lCount = recv(AFrom, lBuffer, sizeof lBuffer, 0);
  if (lCount <= 0)
    return false;
  for (ssize_t lSent = 0; lSent < lCount;) {
    const ssize_t lDone = send(ATo, lBuffer + lSent, static_cast<std::size_t>(lCount - lSent), MSG_NOSIGNAL);
    if (lDone <= 0)
      return false;
    lSent += lDone;
  }
  return true;
}

} // namespace

void TPeerConnection::Tunnel(int APort)
{
  // Connects to APort on loopback and first forwards what was already read from the client. It
  // then relays both ways until either side closes or the peer stops. If the connect fails, it
  // returns and leaves the client connection as it was.
  const int lTarget = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in lAddress{};
  lAddress.sin_family = AF_INET;
  lAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  lAddress.sin_port = htons(static_cast<std::uint16_t>(APort));
  if (lTarget < 0 || connect(lTarget, reinterpret_cast<sockaddr*>(&lAddress), sizeof lAddress) != 0) {
    if (lTarget >= 0)
      close(lTarget);
    return;
  }
  if (!FPending.empty())
    send(lTarget, FPending.data(), FPending.size(), MSG_NOSIGNAL);
  FPending.clear();
  for (bool lOpen = true; lOpen;) {
    pollfd lPolls[3] = {{FFd, POLLIN, 0}, {lTarget, POLLIN, 0}, {FPeer.FStopEvent, POLLIN, 0}};
    if (poll(lPolls, 3, -1) < 0) {
      // An interrupted poll is retried; any other poll error ends the tunnel.
      lOpen = errno == EINTR;
      continue;
    }
    // The stop event is checked before the data, so a shutdown ends the tunnel even while data is
    // waiting.
    if (lPolls[2].revents != 0)
      break;
    if (lPolls[0].revents != 0)
      lOpen = Pass(FFd, lTarget);
    if (lOpen && lPolls[1].revents != 0)
      lOpen = Pass(lTarget, FFd);
  }
  close(lTarget);
}

TScriptedPeer::TScriptedPeer(TScript AScript) : FScript(std::move(AScript))
{
  FListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  FStopEvent = eventfd(0, EFD_CLOEXEC);
  // The zeroed address means port 0, so the system picks a free port, which getsockname reads
  // back. On any failure both descriptors are closed before throwing.
  sockaddr_in lAddress{};
  lAddress.sin_family = AF_INET;
  lAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t lLength = sizeof lAddress;
  if (FListener < 0 || FStopEvent < 0 ||
      bind(FListener, reinterpret_cast<sockaddr*>(&lAddress), sizeof lAddress) != 0 || listen(FListener, 16) != 0 ||
      getsockname(FListener, reinterpret_cast<sockaddr*>(&lAddress), &lLength) != 0) {
    if (FListener >= 0)
      close(FListener);
    if (FStopEvent >= 0)
      close(FStopEvent);
    throw std::runtime_error("scripted peer: no listening socket on 127.0.0.1");
  }
  FPort = ntohs(lAddress.sin_port);
  // The thread starts last, once every field Serve reads has been set.
  FThread = std::thread([this] { Serve(); });
}

TScriptedPeer::~TScriptedPeer()
{
  const std::uint64_t lOne = 1;
  // The eventfd's counter is never read back, so it stays readable. Every current and later wait
  // then returns false, which ends Serve's loop before join.
  [[maybe_unused]] const ssize_t lWritten = write(FStopEvent, &lOne, sizeof lOne);
  FThread.join();
  close(FListener);
  close(FStopEvent);
}

std::string TScriptedPeer::Address() const
{
  return "127.0.0.1:" + std::to_string(FPort);
}

std::vector<std::string> TScriptedPeer::Requests() const
{
  std::lock_guard lGuard(FLock);
  return FRequests;
}

void TScriptedPeer::Record(const std::string& ARequest)
{
  std::lock_guard lGuard(FLock);
  FRequests.push_back(ARequest);
}

bool TScriptedPeer::WaitReadable(int AFd) const
{
  pollfd lPolls[2] = {{AFd, POLLIN, 0}, {FStopEvent, POLLIN, 0}};
  int lReady;
  while ((lReady = poll(lPolls, 2, -1)) < 0 && errno == EINTR) {
  }
  return lReady > 0 && (lPolls[1].revents & POLLIN) == 0;
}

bool TScriptedPeer::WaitWritable(int AFd) const
{
  pollfd lPolls[2] = {{AFd, POLLOUT, 0}, {FStopEvent, POLLIN, 0}};
  int lReady;
  while ((lReady = poll(lPolls, 2, -1)) < 0 && errno == EINTR) {
  }
  return lReady > 0 && (lPolls[1].revents & POLLIN) == 0;
}

void TScriptedPeer::Serve()
{
  // Connections are served one after another on this thread, so a script that never returns blocks
  // the next accept.
  while (WaitReadable(FListener)) {
    const int lFd = accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (lFd < 0)
      continue;
    ++FConnections;
    TPeerConnection lConnection(*this, lFd);
    FScript(lConnection);
    // Shutting down the write side first lets the client see end of stream before the socket is
    // closed.
    shutdown(lFd, SHUT_WR);
    close(lFd);
  }
}
