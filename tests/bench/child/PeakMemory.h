#pragma once
// What the programs that the benchmarks start report of themselves.

// This process's peak resident memory in KiB (VmHWM); 0 when it cannot be read.
long PeakResidentKiB();
