// One read of a hostile XData answer, as the program reads it, in a process of its own:
//   velmora_xdata_answer_read plain|encrypted BYTES
// makes an answer of about BYTES bytes whose "value" is one array of small nested arrays, has the
// bank-code update query read it (in plain under the day's marker, or encrypted under the day's key),
// and prints the answer's size in bytes, the process's peak resident memory in KiB, the seconds the
// query took and the error the query ended with, one a line.

#include "tests/bench/child/PeakMemory.h"
#include "tests/support/HostileXDataAnswer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int AArgc, char** AArgv)
{
  if (AArgc != 3 || (std::strcmp(AArgv[1], "plain") != 0 && std::strcmp(AArgv[1], "encrypted") != 0)) {
    std::fprintf(stderr, "usage: velmora_xdata_answer_read plain|encrypted BYTES\n");
    return 2;
  }
  TBytes lAnswer = NestedArraysAnswer(std::strtoull(AArgv[2], nullptr, 10));
  const std::size_t lSize = lAnswer.size();
  const auto lStart = std::chrono::steady_clock::now();
  const std::string lOutcome = UpdateQueryAnsweredWith(std::move(lAnswer), std::strcmp(AArgv[1], "encrypted") == 0);
  const std::chrono::duration<double> lSeconds = std::chrono::steady_clock::now() - lStart;
  std::printf("%zu\n%ld\n%.6f\n%s\n", lSize, PeakResidentKiB(), lSeconds.count(), lOutcome.c_str());
  return 0;
}
