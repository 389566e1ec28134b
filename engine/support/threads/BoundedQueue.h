#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace zividadaz {

// The one queue between two pipeline stages: at most `capacity` items, first in first out.
//
// A producer either waits for room (`push`: nothing may be lost, as in export) or never waits and
// counts what did not fit (`tryPush`: a live grabber). Every wait also watches the caller's stop
// token, so a cancelled job never hangs in a queue. `close` ends the stream: consumers drain what is
// left and then get nullopt; later pushes are refused.
//
// The slots are allocated once, so passing items allocates nothing. Any number of producer and
// consumer threads. One mutex; no callback runs under it.
template <class T>
class BoundedQueue {
 public:
  // A capacity of 0 counts as 1.
  explicit BoundedQueue(std::size_t capacity) : slots_(capacity > 0 ? capacity : 1) {}
  BoundedQueue(const BoundedQueue&) = delete;
  BoundedQueue& operator=(const BoundedQueue&) = delete;

  // Waits for room. False, with `item` not queued, when `stop` is requested first or the queue is
  // closed.
  bool push(T item, std::stop_token stop = {}) {
    std::unique_lock lock(mutex_);
    if (!roomChanged_.wait(lock, stop, [&] { return closed_ || count_ < slots_.size(); })) return false;
    if (closed_) return false;
    put(std::move(item));
    lock.unlock();
    itemsChanged_.notify_one();
    return true;
  }

  // Never waits. False, counting one drop, when the queue is full or closed.
  bool tryPush(T item) {
    {
      const std::lock_guard lock(mutex_);
      if (closed_ || count_ >= slots_.size()) {
        ++dropped_;
        return false;
      }
      put(std::move(item));
    }
    itemsChanged_.notify_one();
    return true;
  }

  // Waits for an item. Nullopt when `stop` is requested first, or when the queue is closed and
  // empty.
  std::optional<T> pop(std::stop_token stop = {}) {
    std::unique_lock lock(mutex_);
    if (!itemsChanged_.wait(lock, stop, [&] { return closed_ || count_ > 0; })) return std::nullopt;
    if (count_ == 0) return std::nullopt;
    T item = take();
    lock.unlock();
    roomChanged_.notify_one();
    return item;
  }

  // Never waits: the oldest item, or nullopt when there is none.
  std::optional<T> tryPop() {
    std::unique_lock lock(mutex_);
    if (count_ == 0) return std::nullopt;
    T item = take();
    lock.unlock();
    roomChanged_.notify_one();
    return item;
  }

  // No more items will come: waiting consumers drain the rest, waiting producers give up.
  void close() {
    {
      const std::lock_guard lock(mutex_);
      closed_ = true;
    }
    itemsChanged_.notify_all();
    roomChanged_.notify_all();
  }

  std::size_t capacity() const noexcept { return slots_.size(); }
  std::size_t size() const {
    const std::lock_guard lock(mutex_);
    return count_;
  }
  // Items refused by `tryPush`.
  std::uint64_t dropped() const {
    const std::lock_guard lock(mutex_);
    return dropped_;
  }

 private:
  // Both with the lock held, `put` with room, `take` with an item.
  void put(T&& item) {
    slots_[(head_ + count_) % slots_.size()].emplace(std::move(item));
    ++count_;
  }
  T take() {
    std::optional<T>& slot = slots_[head_];
    T item = std::move(*slot);
    slot.reset();
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return item;
  }

  mutable std::mutex mutex_;
  std::condition_variable_any itemsChanged_;
  std::condition_variable_any roomChanged_;
  std::vector<std::optional<T>> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::uint64_t dropped_ = 0;
  bool closed_ = false;
};

}  // namespace zividadaz
