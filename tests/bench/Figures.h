#pragma once
// A figure: our code and its baseline, each a benchmark of its own ("<benchmark>/ours",
// "<benchmark>/baseline"), measured in the same run on the same bytes; scripts/bench prints the ratio
// of their medians: of the time, or of a counter that both benchmarks set. Where the baseline is a
// fixed quantity (the size of the input), the figure sets ours against that.

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using TBenchFunction = std::function<void(benchmark::State&)>;

struct TFigure {
  std::string Name;
  std::string Benchmark;
  // Empty for the time (milliseconds); else the counter compared, in AUnit.
  std::string Counter;
  std::string Unit = "ms";
  // The largest ratio that meets the target; none for a figure that is only reported.
  std::optional<double> MaxRatio;
  // In place of the baseline benchmark's median, in AUnit.
  std::optional<double> FixedBaseline{};
};

const std::vector<TFigure>& Figures();

// Registers both benchmarks (milliseconds of real time, or of the time the benchmark sets itself with
// AManualTime) and the figure that pairs their times; the figure's name is the benchmarks' name.
void RegisterFigure(const std::string& AName, std::optional<double> AMaxRatio, TBenchFunction AOurs,
                    TBenchFunction ABaseline, bool AManualTime = false);
// A further figure on benchmarks registered already: the ratio of the counter ACounter.
void AddCounterFigure(const std::string& AName, const std::string& ABenchmark, const std::string& ACounter,
                      const std::string& AUnit, std::optional<double> AMaxRatio);

// Registers "<AName>/ours" alone, timed by the time it sets itself, one iteration a repetition (each
// runs a child process).
void RegisterSingle(const std::string& AName, TBenchFunction AOurs);
// A figure on ABenchmark/ours alone: the median of its counter ACounter against ABaseline.
void AddFixedBaselineFigure(const std::string& AName, const std::string& ABenchmark, const std::string& ACounter,
                            const std::string& AUnit, double ABaseline, std::optional<double> AMaxRatio);

// Calls ARegister once, before main runs: one per bench file.
struct TFigureRegistration {
  explicit TFigureRegistration(void (*ARegister)()) { ARegister(); }
};
