/*
 * Runs tinyproxy as a child process in a private temporary directory, with a config written for a
 * freshly picked loopback port. Up to five attempts are made, since the port can be taken between
 * picking and binding. Each attempt forks and execs, then polls until the child itself listens,
 * exits, or ten seconds pass. A pidfd tracks the child so Stop can wait with a timeout before
 * SIGKILL and reap it. Log reads the log file in that directory; the destructor stops the child
 * and removes the directory.
 */
#include "tests/support/TinyProxy.h"

#include "tests/support/Loopback.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

namespace {

constexpr auto cStartTimeout = std::chrono::seconds(10);
constexpr int cStopTimeoutMs = 5000;
constexpr int cStartAttempts = 5;

class TSocket {
public:
  TSocket() : FFd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~TSocket()
  {
    if (FFd >= 0)
      close(FFd);
  }
  TSocket(const TSocket&) = delete;
  TSocket& operator=(const TSocket&) = delete;
  int Get() const { return FFd; }

private:
  int FFd;
};

// A port that was free a moment ago; tinyproxy may still lose it to someone else, so the start retries.
int FreePort()
{
  // The socket closes when lSocket leaves scope, releasing the port for tinyproxy.
  TSocket lSocket;
  const int lPort = BindToLoopback(lSocket.Get());
  if (lPort < 0)
    throw std::runtime_error("tinyproxy fixture: no free loopback port");
  return lPort;
}

bool Answers(int APort)
{
  TSocket lSocket;
  const sockaddr_in lAddress = LoopbackAddress(APort);
  return lSocket.Get() >= 0 &&
         connect(lSocket.Get(), reinterpret_cast<const sockaddr*>(&lAddress), sizeof lAddress) == 0;
}

// The sockets ("socket:[<inode>]") that listen on 127.0.0.1:APort, from the kernel's table.
std::set<std::string> ListeningSockets(std::ifstream& ATable, int APort)
{
  char lLocal[16];
  std::snprintf(lLocal, sizeof lLocal, "0100007F:%04X", static_cast<unsigned>(APort));
  std::set<std::string> lSockets;
  std::string lLine;
  std::getline(ATable, lLine); // the column names
  while (std::getline(ATable, lLine)) {
    std::istringstream lFields(lLine);
    std::string lSlot, lLocalAddress, lRemote, lState, lQueues, lTimer, lRetransmits, lUid, lTimeout, lInode;
    lFields >> lSlot >> lLocalAddress >> lRemote >> lState >> lQueues >> lTimer >> lRetransmits >> lUid >> lTimeout >>
        lInode;
    if (lLocalAddress == lLocal && lState == "0A") // TCP_LISTEN
      lSockets.insert("socket:[" + lInode + "]");
  }
  return lSockets;
}

// True when the process APid itself listens on 127.0.0.1:APort. A connection test would not tell: when
// tinyproxy loses the port, whoever took it (another test's server) answers in its place.
bool ListensIn(pid_t APid, int APort)
{
  std::ifstream lTable("/proc/net/tcp");
  if (!lTable)
    return Answers(APort); // no process table to ask: the weaker test is all there is
  const std::set<std::string> lSockets = ListeningSockets(lTable, APort);
  std::error_code lError;
  // The loop ends with false on an empty socket set or an iteration error.
  for (std::filesystem::directory_iterator lEntry("/proc/" + std::to_string(APid) + "/fd", lError), lEnd;
       !lSockets.empty() && !lError && lEntry != lEnd; lEntry.increment(lError)) {
    std::error_code lUnreadable;
    // An unreadable link yields an empty path, which matches no socket.
    if (lSockets.contains(std::filesystem::read_symlink(lEntry->path(), lUnreadable).string()))
      return true;
  }
  return false;
}

std::string ReadFile(const std::string& AFile)
{
  std::ifstream lStream(AFile);
  std::ostringstream lText;
  lText << lStream.rdbuf();
  return lText.str();
}

// Waits until the process ends or AMilliseconds pass; true when it ended.
bool WaitForExit(int APidFd, int AMilliseconds)
{
  pollfd lPoll{APidFd, POLLIN, 0};
  // A pidfd becomes readable when the process ends; a timeout (0) or an error (-1) both count as
  // not ended.
  return poll(&lPoll, 1, AMilliseconds) > 0;
}

} // namespace

TTinyProxy::TTinyProxy(std::string AUser, std::string APassword)
    : FUser(std::move(AUser)), FPassword(std::move(APassword))
{
  std::string lTemplate = (std::filesystem::temp_directory_path() / "velmora-tinyproxy-XXXXXX").string();
  if (!mkdtemp(lTemplate.data()))
    throw std::runtime_error("tinyproxy fixture: no temporary directory");
  FDir = lTemplate;
  for (int lAttempt = 0; lAttempt < cStartAttempts; ++lAttempt)
    if (TryStart())
      return;
  // output.txt is truncated on each attempt, so the exception carries the last attempt's output.
  const std::string lOutput = ReadFile(FDir + "/output.txt") + ReadFile(FDir + "/tinyproxy.log");
  std::filesystem::remove_all(FDir);
  throw std::runtime_error("tinyproxy did not start listening: " + lOutput);
}

TTinyProxy::~TTinyProxy()
{
  Stop();
  std::error_code lIgnored;
  std::filesystem::remove_all(FDir, lIgnored);
}

bool TTinyProxy::TryStart()
{
  // Each attempt picks a new port and rewrites the config for it.
  FPort = FreePort();
  const std::string lConfig = FDir + "/tinyproxy.conf";
  {
    std::ofstream lFile(lConfig);
    lFile << "Port " << FPort << "\nListen 127.0.0.1\nTimeout 60\nMaxClients 50\n"
          << "LogFile \"" << FDir << "/tinyproxy.log\"\nLogLevel Info\n";
    if (!FUser.empty())
      lFile << "BasicAuth " << FUser << " " << FPassword << "\n";
  }
  const std::string lOutput = FDir + "/output.txt";
  // The parent's pid is taken before the fork, so the child can notice a parent that died before
  // prctl took effect.
  const pid_t lParent = getpid();
  FPid = fork();
  if (FPid < 0)
    throw std::runtime_error("tinyproxy fixture: fork failed");
  if (FPid == 0) {
    // Only async-signal-safe calls between fork and exec. The proxy dies with the test process.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent is already gone, the death signal would never come, so the child exits with
    // 126.
    if (getppid() != lParent)
      _exit(126);
    const int lFd = open(lOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (lFd >= 0) {
      dup2(lFd, STDOUT_FILENO);
      dup2(lFd, STDERR_FILENO);
    }
    // With -d the proxy stays in the foreground, so FPid is the proxy itself, which Stop signals
    // and waits for. A failed exec exits with 127.
    execlp("tinyproxy", "tinyproxy", "-d", "-c", lConfig.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  FPidFd = static_cast<int>(syscall(SYS_pidfd_open, FPid, 0));
  if (FPidFd < 0) {
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
    throw std::runtime_error("tinyproxy fixture: pidfd_open failed");
  }
  const auto lDeadline = std::chrono::steady_clock::now() + cStartTimeout;
  // Each round checks for listening and then waits up to 10 ms for an exit; an exit ends the
  // attempt early.
  while (std::chrono::steady_clock::now() < lDeadline) {
    if (ListensIn(FPid, FPort))
      return true;
    if (WaitForExit(FPidFd, 10))
      break;
  }
  // Stop reaps the child whether it has exited or still runs without listening.
  Stop();
  return false;
}

void TTinyProxy::Stop()
{
  // FPid is -1 after any Stop, so a second Stop, as in the destructor, does nothing.
  if (FPid <= 0)
    return;
  kill(FPid, SIGTERM);
  // SIGTERM gets up to five seconds before SIGKILL; waitpid then reaps the child either way.
  if (!WaitForExit(FPidFd, cStopTimeoutMs))
    kill(FPid, SIGKILL);
  waitpid(FPid, nullptr, 0);
  close(FPidFd);
  FPid = -1;
  FPidFd = -1;
}

std::string TTinyProxy::Address() const
{
  return "127.0.0.1:" + std::to_string(FPort);
}

std::string TTinyProxy::Url() const
{
  return "http://" + Address();
}

std::string TTinyProxy::Log() const
{
  return ReadFile(FDir + "/tinyproxy.log");
}

bool TTinyProxy::SawConnectTo(const std::string& AHostPort) const
{
  return Log().find("CONNECT " + AHostPort + " ") != std::string::npos;
}
