// The gate for a peer's text on 4 M characters that are all the password's letter, the input that made
// a replace-in-place loop quadratic, against copying the text. Its work must stay linear whatever the
// password: a short one counts only where it stands alone (here nowhere), a long one everywhere (here
// one run over the whole text).

#include "tests/bench/Figures.h"

#include "platform/rtl/PeerText.h"

#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t cCharacters = 4'000'000;

void Gate(benchmark::State& AState, const std::string& APassword)
{
  const std::string lText(cCharacters, 'e');
  const TPeerTextGate lGate("anna", APassword);
  for (auto _ : AState) {
    const std::string lShown = lGate.Text(lText);
    benchmark::DoNotOptimize(lShown.data());
    if (lShown.empty())
      throw std::runtime_error("the gate showed nothing");
  }
}

void Copy(benchmark::State& AState)
{
  const std::string lText(cCharacters, 'e');
  for (auto _ : AState) {
    const std::string lCopy(lText);
    benchmark::DoNotOptimize(lCopy.data());
  }
}

void Register()
{
  RegisterFigure(
      "peer text gate on 4 M characters, password \"e\", vs copying them", 3.0,
      [](benchmark::State& AState) { Gate(AState, "e"); }, Copy);
  // Every position begins an occurrence: reported, to show that it stays linear.
  RegisterFigure(
      "peer text gate on 4 M characters, password \"eeee\", vs copying them", std::nullopt,
      [](benchmark::State& AState) { Gate(AState, "eeee"); }, Copy);
}

const TFigureRegistration cRegistration(Register);

} // namespace
