/*
 * Keeps the error mode in an atomic that starts at 0; setting it swaps the value in one step.
 */
#include "platform/windows/ErrorMode.h"

#include <atomic>

namespace {

std::atomic<std::uint32_t> gErrorMode{0};

} // namespace

std::uint32_t SetErrorMode(std::uint32_t AMode)
{
  return gErrorMode.exchange(AMode);
}

std::uint32_t GetErrorMode()
{
  return gErrorMode.load();
}
