// Start-up: from the start of a new process until its window has finished its first paint, for the
// program's main window and for a minimal Qt window holding one rich text box (both on the offscreen
// platform, so that no display server's speed enters); and the peak resident memory of both.

#include "tests/bench/Figures.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct TStartup {
  double Seconds = 0;
  double PeakResidentMiB = 0;
};

long long MonotonicNanoseconds()
{
  timespec lNow;
  clock_gettime(CLOCK_MONOTONIC, &lNow);
  return static_cast<long long>(lNow.tv_sec) * 1000000000LL + lNow.tv_nsec;
}

// Starts AProgram, reads the instant of its first paint and its peak memory from its output, and
// waits for its end.
TStartup StartOnce(const char* AProgram)
{
  int lPipe[2];
  if (pipe(lPipe) != 0)
    throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t lActions;
  posix_spawn_file_actions_init(&lActions);
  posix_spawn_file_actions_adddup2(&lActions, lPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&lActions, lPipe[0]);
  char* const lArgv[] = {const_cast<char*>(AProgram), nullptr};
  pid_t lChild = 0;
  const long long lStart = MonotonicNanoseconds();
  const int lSpawned = posix_spawn(&lChild, AProgram, &lActions, nullptr, lArgv, environ);
  posix_spawn_file_actions_destroy(&lActions);
  close(lPipe[1]);
  if (lSpawned != 0) {
    close(lPipe[0]);
    throw std::runtime_error(std::string("could not start ") + AProgram);
  }
  std::string lOutput;
  char lBuffer[64];
  ssize_t lCount;
  while ((lCount = read(lPipe[0], lBuffer, sizeof lBuffer)) > 0)
    lOutput.append(lBuffer, static_cast<std::size_t>(lCount));
  close(lPipe[0]);
  int lStatus = 0;
  waitpid(lChild, &lStatus, 0);
  long long lPainted = 0;
  long lPeakKiB = 0;
  std::istringstream(lOutput) >> lPainted >> lPeakKiB;
  if (!WIFEXITED(lStatus) || WEXITSTATUS(lStatus) != 0 || lPainted == 0 || lPeakKiB == 0)
    throw std::runtime_error(std::string(AProgram) + " did not report its first paint");
  return {(lPainted - lStart) / 1e9, lPeakKiB / 1024.0};
}

void Measure(benchmark::State& AState, const char* AProgram)
{
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  double lPeak = 0;
  for (auto _ : AState) {
    const TStartup lStartup = StartOnce(AProgram);
    AState.SetIterationTime(lStartup.Seconds);
    lPeak += lStartup.PeakResidentMiB;
  }
  AState.counters["PeakResidentMiB"] = benchmark::Counter(lPeak, benchmark::Counter::kAvgIterations);
}

void Register()
{
  const std::string lName = "start-up to first paint vs minimal Qt window";
  RegisterFigure(
      lName, 1.5, [](benchmark::State& AState) { Measure(AState, VELMORA_MAIN_WINDOW_STARTUP); },
      [](benchmark::State& AState) { Measure(AState, VELMORA_MINIMAL_WINDOW_STARTUP); }, true);
  AddCounterFigure("peak resident memory vs minimal Qt window", lName, "PeakResidentMiB", "MiB", std::nullopt);
}

const TFigureRegistration cRegistration(Register);

} // namespace
