#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <utility>
#include <variant>

#include "engine/support/errors/CancellationError.h"

namespace zividadaz {

// Carries one outcome (a value or an error) from whoever produces it (a library callback on any
// thread, a worker) to the one thread that waits for it. The first outcome wins and every later
// one is dropped without trace; an outcome that comes before the wait is kept until the wait
// takes it. The waiter itself enforces its deadline and its cancellation, so nothing sleeps to
// time a wait out and no timer thread outlives it.
//
// Shared through `std::shared_ptr`: a producer that reports late keeps the box alive and finds it
// settled. Use `std::monostate` for a wait without a value.
template <class T>
class OneShotResult {
 public:
  using Clock = std::chrono::steady_clock;

  OneShotResult() = default;
  OneShotResult(const OneShotResult&) = delete;
  OneShotResult& operator=(const OneShotResult&) = delete;

  // Offer one outcome. True when it was the first and is kept.
  bool succeed(T value) { return settle(Outcome(std::in_place_index<0>, std::move(value))); }
  bool fail(std::exception_ptr error) { return settle(Outcome(std::in_place_index<1>, std::move(error))); }

  bool isResolved() const {
    const std::lock_guard lock(mutex_);
    return outcome_.has_value();
  }

  // Waits for the outcome without a deadline: returns the value or throws the error. When
  // `cancel` is requested first, `CancellationError` becomes the outcome (and is thrown).
  T wait(std::stop_token cancel) { return waitUntil(std::move(cancel), std::nullopt, nullptr); }

  // The same, and when `deadline` passes first, `timeoutError` becomes the outcome (a plain
  // runtime error when none is given). No deadline waits as long as it takes.
  T waitUntil(std::stop_token cancel, std::optional<Clock::time_point> deadline, std::exception_ptr timeoutError) {
    std::unique_lock lock(mutex_);
    const auto settled = [this] { return outcome_.has_value(); };
    const bool resolved = deadline ? changed_.wait_until(lock, cancel, *deadline, settled)
                                   : changed_.wait(lock, cancel, settled);
    if (!resolved) {
      // Whichever of cancellation and deadline ended the wait becomes the outcome, under the
      // same lock that a producer would take, so exactly one outcome ever counts.
      if (cancel.stop_requested()) {
        outcome_.emplace(std::in_place_index<1>, std::make_exception_ptr(CancellationError()));
      } else {
        if (!timeoutError) timeoutError = std::make_exception_ptr(std::runtime_error("The wait timed out."));
        outcome_.emplace(std::in_place_index<1>, std::move(timeoutError));
      }
    }
    Outcome outcome = std::move(*outcome_);
    lock.unlock();
    if (outcome.index() == 1) std::rethrow_exception(std::get<1>(std::move(outcome)));
    return std::get<0>(std::move(outcome));
  }

 private:
  using Outcome = std::variant<T, std::exception_ptr>;

  bool settle(Outcome outcome) {
    {
      const std::lock_guard lock(mutex_);
      if (outcome_.has_value()) return false;
      outcome_.emplace(std::move(outcome));
    }
    changed_.notify_all();
    return true;
  }

  mutable std::mutex mutex_;
  std::condition_variable_any changed_;
  std::optional<Outcome> outcome_;
};

// What a producer holds: it may report from any thread, any number of times; only the first
// report of anyone counts.
template <class T>
class OneShotCompletion {
 public:
  explicit OneShotCompletion(std::shared_ptr<OneShotResult<T>> box) : box_(std::move(box)) {}

  bool succeed(T value) const { return box_->succeed(std::move(value)); }
  bool fail(std::exception_ptr error) const { return box_->fail(std::move(error)); }

 private:
  std::shared_ptr<OneShotResult<T>> box_;
};

}  // namespace zividadaz
