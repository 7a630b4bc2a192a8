/*
 * Runs a test body in a forked child under an address-space limit and reports how it ended. The
 * child sets RLIMIT_AS to its inherited VmSize plus the allowed growth. It then runs the body,
 * writes the result or error text into a pipe, and exits with a code naming the outcome. The
 * parent reads the pipe until the child closes it or the deadline passes, then polls waitpid and
 * kills the child at the deadline.
 */
#include "tests/support/MemoryBoundedChild.h"

#include <csignal>
#include <exception>
#include <fstream>
#include <new>
#include <thread>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::size_t cMessageLimit = 64 * 1024;

void WriteAll(int AFd, const std::string& AText)
{
  std::size_t lDone = 0;
  while (lDone < AText.size()) {
    const ssize_t lWritten = write(AFd, AText.data() + lDone, AText.size() - lDone);
    if (lWritten <= 0)
      return;
    lDone += static_cast<std::size_t>(lWritten);
  }
}

[[noreturn]] void RunChild(const std::function<std::string()>& ABody, std::size_t AGrowth, int AFd)
{
  // The limit counts from what the child inherited, so earlier tests' mappings do not eat into
  // AGrowth. Exit code 3 reports a limit that could not be set.
  const rlim_t lLimit = AddressSpaceInUse() + AGrowth;
  const rlimit lLimits{lLimit, lLimit};
  if (CanLimitAddressSpace() && setrlimit(RLIMIT_AS, &lLimits) != 0) {
    WriteAll(AFd, "setrlimit failed");
    _exit(3);
  }
  int lCode = 0;
  std::string lMessage;
  try {
    lMessage = ABody();
  } catch (const std::bad_alloc&) {
    lCode = 2;
    lMessage = "out of memory";
  } catch (const std::exception& E) {
    lCode = 1;
    lMessage = E.what();
  }
  WriteAll(AFd, lMessage.substr(0, cMessageLimit));
  // No destructors or exit handlers of the parent's objects run in the child.
  _exit(lCode);
}

// Reads what the child writes until it closes its end or the deadline passes.
std::string ReadUntil(int AFd, std::chrono::steady_clock::time_point ADeadline)
{
  std::string lText;
  char lBuffer[4096];
  for (;;) {
    const auto lLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(ADeadline - std::chrono::steady_clock::now());
    if (lLeft.count() <= 0)
      return lText;
    pollfd lPoll{AFd, POLLIN, 0};
    if (poll(&lPoll, 1, static_cast<int>(lLeft.count())) <= 0)
      return lText;
    const ssize_t lRead = read(AFd, lBuffer, sizeof lBuffer);
    if (lRead <= 0)
      return lText;
    // Past the limit, reading goes on without keeping the text, so a chatty child never blocks on
    // a full pipe.
    if (lText.size() < cMessageLimit)
      lText.append(lBuffer, static_cast<std::size_t>(lRead));
  }
}

} // namespace

std::string TChildOutcome::Describe() const
{
  if (!Ended)
    return "the child did not end in time and was killed";
  if (Signal != 0)
    return "the child was ended by signal " + std::to_string(Signal);
  return "the child exited with " + std::to_string(ExitCode) + ": " + Message.substr(0, 2000);
}

bool CanLimitAddressSpace()
{
#if defined(__SANITIZE_ADDRESS__)
  // GCC announces AddressSanitizer with __SANITIZE_ADDRESS__, and Clang through __has_feature.
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

std::size_t AddressSpaceInUse()
{
  std::ifstream lStatus("/proc/self/status");
  std::string lLine;
  while (std::getline(lStatus, lLine))
    if (lLine.starts_with("VmSize:"))
      return static_cast<std::size_t>(std::stoull(lLine.substr(7))) * 1024;
  return 0;
}

TChildOutcome RunWithMemoryLimit(const std::function<std::string()>& ABody, std::size_t AGrowth,
                                 std::chrono::milliseconds ATimeout)
{
  TChildOutcome lOutcome;
  int lPipe[2];
  if (pipe(lPipe) != 0) {
    lOutcome.Message = "pipe failed";
    return lOutcome;
  }
  const pid_t lChild = fork();
  if (lChild == 0) {
    close(lPipe[0]);
    RunChild(ABody, AGrowth, lPipe[1]);
  }
  // Closing the parent's copy of the write end lets the read see end of file when the child exits,
  // rather than waiting for the deadline.
  close(lPipe[1]);
  if (lChild < 0) {
    close(lPipe[0]);
    lOutcome.Message = "fork failed";
    return lOutcome;
  }
  const auto lDeadline = std::chrono::steady_clock::now() + ATimeout;
  lOutcome.Message = ReadUntil(lPipe[0], lDeadline);
  close(lPipe[0]);
  int lStatus = 0;
  // Reading can end at end of file just before the child has exited, so its status is polled every
  // 10 ms until the same deadline. A child still running then is killed and reaped, leaving Ended
  // false.
  while (waitpid(lChild, &lStatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= lDeadline) {
      kill(lChild, SIGKILL);
      waitpid(lChild, &lStatus, 0);
      return lOutcome;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  lOutcome.Ended = true;
  if (WIFSIGNALED(lStatus))
    lOutcome.Signal = WTERMSIG(lStatus);
  else
    lOutcome.ExitCode = WEXITSTATUS(lStatus);
  return lOutcome;
}
