#pragma once
// Runs a piece of a test in a child process whose address space is limited, so that a reader that
// lets a hostile peer make it grow fails the test instead of the machine. Under AddressSanitizer the
// limit cannot be set (it reserves terabytes of address space up front): the child runs without it, and
// tests that need the limit skip there.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

struct TChildOutcome {
  bool Ended = false;  // the child ended by itself before the deadline (else it was killed)
  int ExitCode = -1;   // 0: ABody returned; 1: it raised an exception; 2: it ran out of memory
  int Signal = 0;      // the signal that ended it, when one did
  std::string Message; // what ABody returned, or the exception's text

  // For test failure messages.
  std::string Describe() const;
};

constexpr std::size_t cHostileMemoryLimit = 512u * 1024 * 1024;

// False in a sanitizer build, where the limit cannot be set.
bool CanLimitAddressSpace();

// The address space that this process holds now (VmSize), which a child inherits: after many tests in
// one process it may be past cHostileMemoryLimit already.
std::size_t AddressSpaceInUse();

// Forks; the child limits its address space (RLIMIT_AS) to what it inherited and AGrowth bytes more, runs
// ABody and reports what it returned or raised (its first 64 KiB); the parent waits at most ATimeout and
// then kills the child. Fork from a test while every server thread of the test is idle: the child
// inherits no thread.
TChildOutcome RunWithMemoryLimit(const std::function<std::string()>& ABody, std::size_t AGrowth = cHostileMemoryLimit,
                                 std::chrono::milliseconds ATimeout = std::chrono::seconds(60));
