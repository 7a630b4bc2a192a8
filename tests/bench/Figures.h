#pragma once
// A figure: our code and its baseline, each a benchmark of its own ("<name>/ours", "<name>/baseline"),
// measured in the same run on the same bytes; scripts/bench prints the ratio of their medians.

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using TBenchFunction = std::function<void(benchmark::State&)>;

struct TFigure {
  std::string Name;
  // The largest ratio that meets the target; none for a figure that is only reported.
  std::optional<double> MaxRatio;
};

const std::vector<TFigure>& Figures();

// Registers both benchmarks (real time, milliseconds) and the figure that pairs them.
void RegisterFigure(const std::string& AName, std::optional<double> AMaxRatio, TBenchFunction AOurs,
                    TBenchFunction ABaseline);

// Calls ARegister once, before main runs: one per bench file.
struct TFigureRegistration {
  explicit TFigureRegistration(void (*ARegister)()) { ARegister(); }
};
