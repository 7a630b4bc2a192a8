// The benchmark program: Google Benchmark's runner and console output, then one line per figure with
// the median of ours, the median of the baseline, their ratio and the target.

#include "tests/bench/Figures.h"

#include <malloc.h>

#include <cstdio>
#include <map>
#include <optional>

namespace {

std::vector<TFigure>& FigureList()
{
  static std::vector<TFigure> lFigures;
  return lFigures;
}

struct TMedian {
  double RealTime = 0;
  benchmark::UserCounters Counters;
};

// Keeps the median of every benchmark as the console reporter shows it.
class TMedianReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& ARuns) override
  {
    ConsoleReporter::ReportRuns(ARuns);
    for (const Run& lRun : ARuns)
      if (lRun.run_type == Run::RT_Aggregate && lRun.aggregate_name == "median")
        FMedians[lRun.run_name.function_name] = {lRun.GetAdjustedRealTime(), lRun.counters};
  }

  // The median time or counter of a benchmark; none when it did not run with repetitions.
  std::optional<double> Median(const std::string& ABenchmark, const std::string& ACounter) const
  {
    const auto lFound = FMedians.find(ABenchmark);
    if (lFound == FMedians.end())
      return std::nullopt;
    if (ACounter.empty())
      return lFound->second.RealTime;
    const auto lCounter = lFound->second.Counters.find(ACounter);
    if (lCounter == lFound->second.Counters.end())
      return std::nullopt;
    return lCounter->second.value;
  }

private:
  std::map<std::string, TMedian> FMedians;
};

std::string WithUnit(double AValue, const std::string& AUnit)
{
  char lText[48];
  std::snprintf(lText, sizeof lText, "%.4f %s", AValue, AUnit.c_str());
  return lText;
}

void PrintFigures(const TMedianReporter& AReporter)
{
  std::printf("\n%-52s %16s %16s %8s  %s\n", "figure", "median", "baseline median", "ratio", "target");
  for (const TFigure& lFigure : Figures()) {
    const auto lOurs = AReporter.Median(lFigure.Benchmark + "/ours", lFigure.Counter);
    const auto lBaseline = lFigure.FixedBaseline ? lFigure.FixedBaseline
                                                 : AReporter.Median(lFigure.Benchmark + "/baseline", lFigure.Counter);
    if (!lOurs || !lBaseline)
      continue; // filtered out, or run without repetitions
    const double lRatio = *lOurs / *lBaseline;
    std::string lTarget = "reported";
    if (lFigure.MaxRatio) {
      char lText[48];
      std::snprintf(lText, sizeof lText, "at most %.2f: %s", *lFigure.MaxRatio,
                    lRatio <= *lFigure.MaxRatio ? "met" : "MISSED");
      lTarget = lText;
    }
    std::printf("%-52s %16s %16s %8.3f  %s\n", lFigure.Name.c_str(), WithUnit(*lOurs, lFigure.Unit).c_str(),
                WithUnit(*lBaseline, lFigure.Unit).c_str(), lRatio, lTarget.c_str());
  }
}

} // namespace

const std::vector<TFigure>& Figures()
{
  return FigureList();
}

void RegisterFigure(const std::string& AName, std::optional<double> AMaxRatio, TBenchFunction AOurs,
                    TBenchFunction ABaseline, bool AManualTime)
{
  FigureList().push_back({AName, AName, "", "ms", AMaxRatio});
  for (auto* lBenchmark : {benchmark::RegisterBenchmark((AName + "/ours").c_str(), std::move(AOurs)),
                           benchmark::RegisterBenchmark((AName + "/baseline").c_str(), std::move(ABaseline))}) {
    lBenchmark->Unit(benchmark::kMillisecond);
    if (AManualTime)
      lBenchmark->UseManualTime();
    else
      lBenchmark->UseRealTime();
  }
}

void AddCounterFigure(const std::string& AName, const std::string& ABenchmark, const std::string& ACounter,
                      const std::string& AUnit, std::optional<double> AMaxRatio)
{
  FigureList().push_back({AName, ABenchmark, ACounter, AUnit, AMaxRatio});
}

void RegisterSingle(const std::string& AName, TBenchFunction AOurs)
{
  benchmark::RegisterBenchmark((AName + "/ours").c_str(), std::move(AOurs))
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1);
}

void AddFixedBaselineFigure(const std::string& AName, const std::string& ABenchmark, const std::string& ACounter,
                            const std::string& AUnit, double ABaseline, std::optional<double> AMaxRatio)
{
  FigureList().push_back({AName, ABenchmark, ACounter, AUnit, AMaxRatio, ABaseline});
}

int main(int AArgc, char** AArgv)
{
  // Freed memory stays with the allocator, as in a process that has run a while. Otherwise glibc's
  // thresholds decide whether an iteration's large buffers come back from the kernel with fresh page
  // faults, and they decide it differently for code that holds three buffers at once than for a
  // baseline that holds two: the figures would measure the heuristics, not the code.
  mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  benchmark::Initialize(&AArgc, AArgv);
  if (benchmark::ReportUnrecognizedArguments(AArgc, AArgv))
    return 1;
  TMedianReporter lReporter;
  benchmark::RunSpecifiedBenchmarks(&lReporter);
  PrintFigures(lReporter);
  benchmark::Shutdown();
  return 0;
}
