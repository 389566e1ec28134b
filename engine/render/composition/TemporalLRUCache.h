#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zividadaz {

// A small cache that forgets the least recently used entry first. Entries sit in one vector
// found by a linear scan, which for the few dozen frames a sampler keeps beats hashing and, once
// full, allocates nothing more (unless pinned entries make it grow past its size).
//
// Not locked: its owner guards it.
template <class Key, class Value>
class TemporalLRUCache {
 public:
  explicit TemporalLRUCache(std::size_t maxEntries) : maxEntries_(maxEntries) { entries_.reserve(maxEntries); }

  // The value under `key`, made the most recently used; null when absent.
  const Value* find(const Key& key) {
    Entry* entry = entryFor(key);
    if (entry == nullptr) return nullptr;
    entry->lastUse = ++clock_;
    return &entry->value;
  }

  // Marks `key` as the most recently used, when present.
  void touch(const Key& key) { find(key); }

  // Stores `value` under `key` (replacing an older value) as the most recently used entry; with
  // the cache full, the least recently used entry goes.
  void insert(const Key& key, Value value) {
    insert(key, std::move(value), [](const Value&) { return false; });
  }

  // As `insert`, but an entry whose value `pinned` holds true for is never the one that goes: with
  // every entry pinned the cache grows past its size, and it shrinks back on later inserts once
  // the pins are gone.
  template <class Pinned>
  void insert(const Key& key, Value value, const Pinned& pinned) {
    if (Entry* entry = entryFor(key)) {
      entry->value = std::move(value);
      entry->lastUse = ++clock_;
      return;
    }
    if (maxEntries_ == 0) return;
    while (entries_.size() >= maxEntries_) {
      Entry* oldest = nullptr;
      for (Entry& entry : entries_) {
        if ((oldest == nullptr || entry.lastUse < oldest->lastUse) && !pinned(entry.value)) oldest = &entry;
      }
      if (oldest == nullptr) break;
      if (entries_.size() == maxEntries_) {
        *oldest = {key, std::move(value), ++clock_};
        return;
      }
      entries_.erase(entries_.begin() + (oldest - entries_.data()));
    }
    entries_.push_back({key, std::move(value), ++clock_});
  }

  // The entries whose value equals `value`.
  std::size_t count(const Value& value) const {
    std::size_t found = 0;
    for (const Entry& entry : entries_) found += entry.value == value ? 1 : 0;
    return found;
  }

  // A new size; a smaller one takes effect as entries are inserted.
  void setMaxEntries(std::size_t maxEntries) noexcept { maxEntries_ = maxEntries; }

  bool contains(const Key& key) const {
    for (const Entry& entry : entries_) {
      if (entry.key == key) return true;
    }
    return false;
  }
  std::size_t size() const noexcept { return entries_.size(); }
  std::size_t maxEntries() const noexcept { return maxEntries_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::uint64_t lastUse;
  };

  Entry* entryFor(const Key& key) {
    for (Entry& entry : entries_) {
      if (entry.key == key) return &entry;
    }
    return nullptr;
  }

  std::size_t maxEntries_;
  std::vector<Entry> entries_;
  std::uint64_t clock_ = 0;
};

}  // namespace zividadaz
