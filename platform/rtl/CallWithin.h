#pragma once
// Work that cannot be cancelled (a host name lookup, libproxy's download of a proxy configuration
// script), bounded by a deadline: it runs on a thread of its own, which the caller abandons when the
// deadline passes. An abandoned thread ends whenever its work does, and its result is dropped; the work
// must therefore own everything it uses. A thread still blocked when the process exits is ended with it.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

// AWork's result, or std::nullopt when ADeadline passes first. Raises what AWork raised, and
// std::system_error when no thread can be started.
template <class T>
std::optional<T> CallWithin(std::function<T()> AWork, std::chrono::steady_clock::time_point ADeadline)
{
  struct TOutcome {
    std::mutex Lock;
    std::condition_variable Finished;
    bool Done = false;
    std::optional<T> Result;
    std::exception_ptr Error;
  };
  const auto lOutcome = std::make_shared<TOutcome>();
  std::thread([lOutcome, lWork = std::move(AWork)] {
    std::optional<T> lResult;
    std::exception_ptr lError;
    try {
      lResult.emplace(lWork());
    } catch (...) {
      lError = std::current_exception();
    }
    std::lock_guard lGuard(lOutcome->Lock);
    lOutcome->Result = std::move(lResult);
    lOutcome->Error = lError;
    lOutcome->Done = true;
    lOutcome->Finished.notify_one();
  }).detach();
  std::unique_lock lGuard(lOutcome->Lock);
  if (!lOutcome->Finished.wait_until(lGuard, ADeadline, [&] { return lOutcome->Done; }))
    return std::nullopt;
  if (lOutcome->Error)
    std::rethrow_exception(lOutcome->Error);
  return std::move(lOutcome->Result);
}
