#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace zividadaz {

// Keeps one callback of an `ObserverList` registered while it lives; destroying, resetting or
// overwriting it unsubscribes. It may outlive its list (it then does nothing). Move-only.
class Subscription {
 public:
  Subscription() = default;
  ~Subscription() { reset(); }
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Unsubscribes now. Called from inside a callback, it also stops the calls still due in the
  // notification under way on that thread.
  void reset() {
    if (cancel_) std::exchange(cancel_, {})();
  }

  bool isActive() const noexcept { return static_cast<bool>(cancel_); }

 private:
  template <class... Args>
  friend class ObserverList;

  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

  std::function<void()> cancel_;
};

// The callbacks that want to hear of something, called in subscription order by `notify`.
//
// Callbacks run on the thread that calls `notify`, with no lock held, so they may subscribe,
// unsubscribe (themselves too) or notify again. One added during a notification first hears the
// next one. Callbacks must not throw. Non-copyable; subscriptions may outlive the list.
template <class... Args>
class ObserverList {
 public:
  using Callback = std::function<void(Args...)>;

  ObserverList() = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;

  [[nodiscard]] Subscription subscribe(Callback callback) {
    auto entry = std::make_shared<Entry>(std::move(callback));
    {
      const std::lock_guard lock(state_->mutex);
      state_->entries.push_back(entry);
    }
    return Subscription([weakState = std::weak_ptr<State>(state_), weakEntry = std::weak_ptr<Entry>(entry)] {
      const std::shared_ptr<Entry> entry = weakEntry.lock();
      if (!entry) return;
      entry->active = false;
      if (const std::shared_ptr<State> state = weakState.lock()) {
        const std::lock_guard lock(state->mutex);
        std::erase(state->entries, entry);
      }
    });
  }

  void notify(const Args&... args) const {
    std::vector<std::shared_ptr<Entry>> entries;
    {
      const std::lock_guard lock(state_->mutex);
      entries = state_->entries;
    }
    for (const auto& entry : entries) {
      if (entry->active) entry->callback(args...);
    }
  }

 private:
  struct Entry {
    explicit Entry(Callback c) : callback(std::move(c)) {}
    Callback callback;
    std::atomic<bool> active{true};
  };
  // Shared with the subscriptions' cancel functions, which hold it weakly.
  struct State {
    std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace zividadaz
