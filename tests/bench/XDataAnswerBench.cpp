// Memory of reading a hostile XData answer of 60 MB: small nested arrays where the update query expects
// a Boolean, or one string where it expects the server's error text. Each read runs in a new process
// (tests/bench/answer), whose peak resident memory is set against the answer's own size. In plain, the
// answer as the client reads it; encrypted, with the copies that decrypting it takes besides.

#include "tests/bench/Figures.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t cAnswerBytes = 60'000'000;
constexpr double cMiB = 1024.0 * 1024.0;

struct TRead {
  double AnswerMiB = 0;
  double PeakResidentMiB = 0;
  double Seconds = 0;
};

TRead ReadOnce(const char* AForm)
{
  const std::string lCommand =
      std::string("'") + VELMORA_XDATA_ANSWER_READ + "' " + AForm + " " + std::to_string(cAnswerBytes);
  std::FILE* lChild = popen(lCommand.c_str(), "r");
  if (!lChild)
    throw std::runtime_error("could not start " + lCommand);
  unsigned long long lSize = 0;
  long lPeakKiB = 0;
  double lSeconds = 0;
  char lOutcome[4096] = {};
  const int lRead = std::fscanf(lChild, "%llu %ld %lf %4095[^\n]", &lSize, &lPeakKiB, &lSeconds, lOutcome);
  const int lStatus = pclose(lChild);
  // The read must have ended where it should: at the kind of "value", or with the error text cut, not out
  // of memory.
  const std::string lExpected =
      std::string(AForm).ends_with("string") ? "(59998000 more characters)" : "is an array, not a Boolean";
  if (lRead != 4 || lStatus != 0 || !std::string(lOutcome).ends_with(lExpected))
    throw std::runtime_error(lCommand + " did not read the answer: " + lOutcome);
  return {lSize / cMiB, lPeakKiB / 1024.0, lSeconds};
}

void Measure(benchmark::State& AState, const char* AForm)
{
  TRead lTotal;
  for (auto _ : AState) {
    const TRead lRead = ReadOnce(AForm);
    AState.SetIterationTime(lRead.Seconds);
    lTotal.AnswerMiB += lRead.AnswerMiB;
    lTotal.PeakResidentMiB += lRead.PeakResidentMiB;
  }
  AState.counters["PeakResidentMiB"] = benchmark::Counter(lTotal.PeakResidentMiB, benchmark::Counter::kAvgIterations);
  AState.counters["AnswerMiB"] = benchmark::Counter(lTotal.AnswerMiB, benchmark::Counter::kAvgIterations);
}

void Register()
{
  const double lAnswerMiB = cAnswerBytes / cMiB;
  for (const char* lForm : {"plain", "encrypted", "string", "encrypted-string"}) {
    const std::string lBenchmark = std::string("hostile XData answer of 60 MB, ") + lForm;
    RegisterSingle(lBenchmark, [lForm](benchmark::State& AState) { Measure(AState, lForm); });
    AddFixedBaselineFigure(lBenchmark + ": peak resident memory vs answer size", lBenchmark, "PeakResidentMiB", "MiB",
                           lAnswerMiB,
                           std::string(lForm).starts_with("encrypted") ? std::nullopt : std::optional<double>(3.0));
  }
}

const TFigureRegistration cRegistration(Register);

} // namespace
