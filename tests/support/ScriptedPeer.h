#pragma once
// A TCP peer on 127.0.0.1 and a free port whose every connection a test scripts byte for byte: a
// hostile or broken proxy, a server that closes a kept connection, interim answers, bodies that end at
// the connection's close. Connections are served one after another on the peer's thread; every wait
// ends when the peer is destroyed, so a script may stall without holding up the test's end.

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class TScriptedPeer;

class TPeerConnection {
public:
  TPeerConnection(TScriptedPeer& APeer, int AFd) : FPeer(APeer), FFd(AFd) {}

  // One request: its head up to the blank line and the body its Content-Length announces. Empty when
  // the client closes the connection first or the peer stops.
  std::optional<std::string> ReadRequest();
  void Write(const std::string& AText);
  // Writes AText without blocking the peer's stop; false once the client has closed the connection or the
  // peer stops. For answers that never end.
  bool TryWrite(const std::string& AText);
  // Waits until the client closes the connection or the peer stops.
  void WaitForClose();
  // Relays bytes both ways between the client and a new connection to 127.0.0.1:APort until either side
  // closes or the peer stops: a proxy's tunnel.
  void Tunnel(int APort);

private:
  // Reads more bytes into FPending; false on the end of the connection or the peer's stop.
  bool Receive();

  TScriptedPeer& FPeer;
  int FFd;
  std::string FPending;
};

class TScriptedPeer {
public:
  using TScript = std::function<void(TPeerConnection&)>;

  explicit TScriptedPeer(TScript AScript);
  ~TScriptedPeer();
  TScriptedPeer(const TScriptedPeer&) = delete;
  TScriptedPeer& operator=(const TScriptedPeer&) = delete;

  int Port() const { return FPort; }
  // "127.0.0.1:<port>"
  std::string Address() const;
  int Connections() const { return FConnections; }
  // Every request that a script read, head and body.
  std::vector<std::string> Requests() const;

private:
  friend class TPeerConnection;

  void Serve();
  // Waits until AFd is readable; false when the peer stops first.
  bool WaitReadable(int AFd) const;
  // Waits until AFd takes more bytes; false when the peer stops first.
  bool WaitWritable(int AFd) const;
  void Record(const std::string& ARequest);

  TScript FScript;
  int FListener = -1;
  int FStopEvent = -1;
  int FPort = 0;
  std::atomic<int> FConnections{0};
  mutable std::mutex FLock;
  std::vector<std::string> FRequests;
  std::thread FThread;
};

// A peer script: every connection's first request gets AAnswer, byte for byte; the connection stays
// open until the client closes it.
TScriptedPeer::TScript Answering(std::string AAnswer);

// "HTTP/1.1 <status>" with the headers and a body with its Content-Length.
std::string HttpAnswer(const std::string& AStatus, const std::string& ABody,
                       const std::string& AHeaders = "Content-Type: text/plain\r\n");
