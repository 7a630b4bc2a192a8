// One read of a hostile XData answer, as the program reads it, in a process of its own:
//   velmora_xdata_answer_read plain|encrypted|string|encrypted-string BYTES
// makes an answer of about BYTES bytes, has the bank-code update query read it and prints the answer's
// size in bytes, the process's peak resident memory in KiB, the seconds the query took and how the query
// ended, one a line. "plain" and "encrypted": "value" is one array of small nested arrays, in plain under
// the day's marker or encrypted under the day's key; "string" and "encrypted-string": "AError" is one
// string of BYTES bytes, likewise.

#include "tests/bench/child/PeakMemory.h"
#include "tests/support/HostileXDataAnswer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int AArgc, char** AArgv)
{
  const std::string lForm = AArgc == 3 ? AArgv[1] : "";
  if (lForm != "plain" && lForm != "encrypted" && lForm != "string" && lForm != "encrypted-string") {
    std::fprintf(stderr, "usage: velmora_xdata_answer_read plain|encrypted|string|encrypted-string BYTES\n");
    return 2;
  }
  const std::size_t lBytes = std::strtoull(AArgv[2], nullptr, 10);
  const bool lString = lForm.ends_with("string");
  TBytes lAnswer = lString ? LongErrorTextAnswer(lBytes) : NestedArraysAnswer(lBytes);
  const std::size_t lSize = lAnswer.size();
  const auto lStart = std::chrono::steady_clock::now();
  const std::string lOutcome = UpdateQueryAnsweredWith(std::move(lAnswer), lForm.starts_with("encrypted"));
  const std::chrono::duration<double> lSeconds = std::chrono::steady_clock::now() - lStart;
  std::printf("%zu\n%ld\n%.6f\n%s\n", lSize, PeakResidentKiB(), lSeconds.count(), lOutcome.c_str());
  return 0;
}
