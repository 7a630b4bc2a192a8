// The benchmark program: Google Benchmark's runner and console output, then one line per figure with
// the median of ours, the median of the baseline, their ratio and the target.

#include "tests/bench/Figures.h"

#include <cstdio>
#include <map>

namespace {

std::vector<TFigure>& FigureList()
{
  static std::vector<TFigure> lFigures;
  return lFigures;
}

// Keeps the median of every benchmark as the console reporter shows it.
class TMedianReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& ARuns) override
  {
    ConsoleReporter::ReportRuns(ARuns);
    for (const Run& lRun : ARuns)
      if (lRun.run_type == Run::RT_Aggregate && lRun.aggregate_name == "median")
        FMedians[lRun.run_name.function_name] = lRun.GetAdjustedRealTime();
  }

  const double* Median(const std::string& AName) const
  {
    const auto lFound = FMedians.find(AName);
    return lFound == FMedians.end() ? nullptr : &lFound->second;
  }

private:
  std::map<std::string, double> FMedians;
};

void PrintFigures(const TMedianReporter& AReporter)
{
  std::printf("\n%-44s %14s %14s %8s  %s\n", "figure", "median ms", "baseline ms", "ratio", "target");
  for (const TFigure& lFigure : Figures()) {
    const double* lOurs = AReporter.Median(lFigure.Name + "/ours");
    const double* lBaseline = AReporter.Median(lFigure.Name + "/baseline");
    if (lOurs == nullptr || lBaseline == nullptr)
      continue; // filtered out, or run without repetitions
    const double lRatio = *lOurs / *lBaseline;
    std::string lTarget = "reported";
    if (lFigure.MaxRatio) {
      char lText[48];
      std::snprintf(lText, sizeof lText, "at most %.2f: %s", *lFigure.MaxRatio,
                    lRatio <= *lFigure.MaxRatio ? "met" : "MISSED");
      lTarget = lText;
    }
    std::printf("%-44s %14.4f %14.4f %8.3f  %s\n", lFigure.Name.c_str(), *lOurs, *lBaseline, lRatio, lTarget.c_str());
  }
}

} // namespace

const std::vector<TFigure>& Figures()
{
  return FigureList();
}

void RegisterFigure(const std::string& AName, std::optional<double> AMaxRatio, TBenchFunction AOurs,
                    TBenchFunction ABaseline)
{
  FigureList().push_back({AName, AMaxRatio});
  benchmark::RegisterBenchmark((AName + "/ours").c_str(), std::move(AOurs))->UseRealTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((AName + "/baseline").c_str(), std::move(ABaseline))
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

int main(int AArgc, char** AArgv)
{
  benchmark::Initialize(&AArgc, AArgv);
  if (benchmark::ReportUnrecognizedArguments(AArgc, AArgv))
    return 1;
  TMedianReporter lReporter;
  benchmark::RunSpecifiedBenchmarks(&lReporter);
  PrintFigures(lReporter);
  benchmark::Shutdown();
  return 0;
}
