#include "tests/support/StalledResolver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// Exit codes of the child as the parent reads them with WEXITSTATUS: the pipe carries the text,
// and the code says what that text is.
constexpr int cProbeRan = 0;
constexpr int cSetupFailed = 1;
constexpr int cNoNamespaces = 2;

const char* const cResolvConf = "nameserver 127.0.0.1\noptions timeout:10 attempts:3\n";

void WriteAll(int AFd, const std::string& AText)
{
  // Loops over short writes and gives up quietly on an error or a zero write, so the child still
  // reaches its _exit when the pipe is gone.
  for (std::size_t lDone = 0; lDone < AText.size();) {
    const ssize_t lWritten = write(AFd, AText.data() + lDone, AText.size() - lDone);
    if (lWritten <= 0)
      return;
    lDone += static_cast<std::size_t>(lWritten);
  }
}

std::string ReadAll(int AFd)
{
  std::string lText;
  char lBuffer[4096];
  for (;;) {
    // EINTR is retried; end of file and any other error both end the read with whatever arrived.
    const ssize_t lRead = read(AFd, lBuffer, sizeof lBuffer);
    if (lRead < 0 && errno == EINTR)
      continue;
    if (lRead <= 0)
      return lText;
    lText.append(lBuffer, static_cast<std::size_t>(lRead));
  }
}

std::string Reason(const char* AWhat)
{
  // Reads errno, so it must run before any other call can change it.
  return std::string(AWhat) + ": " + std::strerror(errno);
}

// The loopback of a new network namespace starts down.
bool LoopbackUp()
{
  const int lSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (lSocket < 0)
    return false;
  ifreq lRequest{};
  std::strncpy(lRequest.ifr_name, "lo", IFNAMSIZ - 1);
  // The flags are read first so that setting IFF_UP keeps the rest, and the set runs only if the
  // read worked.
  bool lUp = ioctl(lSocket, SIOCGIFFLAGS, &lRequest) == 0;
  lRequest.ifr_flags = static_cast<short>(lRequest.ifr_flags | IFF_UP);
  lUp = lUp && ioctl(lSocket, SIOCSIFFLAGS, &lRequest) == 0;
  close(lSocket);
  return lUp;
}

// A name server on 127.0.0.1:53 that reads nothing and answers nothing; it lives as long as the child.
bool SilentNameServer()
{
  const int lSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in lAddress{};
  lAddress.sin_family = AF_INET;
  lAddress.sin_port = htons(53);
  lAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The socket is never closed, so it stays bound until the child exits; a query to an unbound
  // port would be refused at once instead of waiting out the timeout.
  return lSocket >= 0 && bind(lSocket, reinterpret_cast<sockaddr*>(&lAddress), sizeof lAddress) == 0;
}

// /etc/resolv.conf covered, in this mount namespace only, by a file that names the silent server.
bool CoverResolvConf(std::string& AError)
{
  char lPath[] = "/tmp/velmora-resolv-XXXXXX";
  const int lFile = mkstemp(lPath);
  if (lFile < 0) {
    AError = Reason("temporary resolv.conf");
    return false;
  }
  WriteAll(lFile, cResolvConf);
  close(lFile);
  // A bind mount needs an existing target, which is why RunChild checks for /etc/resolv.conf
  // first. The temporary name is unlinked afterwards while the mount keeps its content reachable.
  const bool lMounted = mount(lPath, "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0;
  if (!lMounted)
    AError = Reason("bind mount over /etc/resolv.conf");
  unlink(lPath);
  return lMounted;
}

[[noreturn]] void RunChild(int AOut, const std::function<std::string()>& AProbe)
{
  if (access("/etc/resolv.conf", F_OK) != 0 || unshare(CLONE_NEWNS | CLONE_NEWNET) != 0)
    _exit(cNoNamespaces);
  std::string lError;
  // Private first: the bind mount must never reach the parent's namespace. In a chroot the root is no
  // mount point (EINVAL): nothing can be made private there, so the namespaces are not to be had.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    if (errno == EINVAL)
      _exit(cNoNamespaces);
    lError = Reason("private mounts");
  } else if (!LoopbackUp())
    lError = Reason("loopback up");
  else if (!SilentNameServer())
    lError = Reason("name server socket");
  else
    CoverResolvConf(lError);
  if (!lError.empty()) {
    WriteAll(AOut, lError);
    _exit(cSetupFailed);
  }
  try {
    WriteAll(AOut, AProbe());
  } catch (const std::exception& E) {
    WriteAll(AOut, std::string("the probe raised: ") + E.what());
    _exit(cSetupFailed);
  }
  // _exit rather than exit, because the child is a copy of the test process and exit would run its
  // static destructors and flush its stdio buffers a second time.
  _exit(cProbeRan);
}

} // namespace

std::optional<std::string> RunWithStalledResolver(const std::function<std::string()>& AProbe)
{
  int lPipe[2];
  if (pipe2(lPipe, O_CLOEXEC) != 0)
    throw std::runtime_error(Reason("Stalled resolver: pipe"));
  const pid_t lChild = fork();
  if (lChild < 0)
    throw std::runtime_error(Reason("Stalled resolver: fork"));
  if (lChild == 0) {
    close(lPipe[0]);
    RunChild(lPipe[1], AProbe);
  }
  // The parent drops its write end so that ReadAll sees end of file once the child's end closes.
  close(lPipe[1]);
  // Reading comes before waitpid: a probe that writes more than the pipe holds would block the
  // child, while a parent already waiting would never read.
  const std::string lOutput = ReadAll(lPipe[0]);
  close(lPipe[0]);
  int lStatus = 0;
  while (waitpid(lChild, &lStatus, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(lStatus))
    throw std::runtime_error("Stalled resolver: the child ended abnormally");
  if (WEXITSTATUS(lStatus) == cNoNamespaces)
    return std::nullopt;
  if (WEXITSTATUS(lStatus) != cProbeRan)
    throw std::runtime_error("Stalled resolver: " + lOutput);
  return lOutput;
}
