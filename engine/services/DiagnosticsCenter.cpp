#include "engine/services/DiagnosticsCenter.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/services/DiagnosticsMetadataKey.h"

namespace zividadaz {

DiagnosticsCenter::DiagnosticsCenter(std::int64_t maxEntries)
    : maxEntries_(static_cast<std::size_t>(std::max(maxEntries, kMinimumCapacity))) {}

void DiagnosticsCenter::log(DiagnosticLevel level, std::string category, std::string message,
                            StringMetadata metadata) {
  append(level, std::move(category), std::move(message), std::move(metadata));
}

void DiagnosticsCenter::log(DiagnosticLevel level, DiagnosticCategory category, std::string message,
                            std::optional<AppErrorCode> errorCode, StringMetadata metadata) {
  if (errorCode) {
    metadata.insert_or_assign(std::string(DiagnosticsMetadataKey::errorCode), std::string(rawValue(*errorCode)));
  }
  append(level, std::string(rawValue(category)), std::move(message), std::move(metadata));
}

void DiagnosticsCenter::clear() {
  const std::lock_guard lock(mutex_);
  entries_.clear();
  oldest_ = 0;
}

std::vector<DiagnosticEntry> DiagnosticsCenter::snapshot() const {
  const std::lock_guard lock(mutex_);
  std::vector<DiagnosticEntry> ordered;
  ordered.reserve(entries_.size());
  const auto split = entries_.begin() + static_cast<std::ptrdiff_t>(oldest_);
  ordered.insert(ordered.end(), split, entries_.end());
  ordered.insert(ordered.end(), entries_.begin(), split);
  return ordered;
}

void DiagnosticsCenter::append(DiagnosticLevel level, std::string category, std::string message,
                               StringMetadata metadata) {
  const std::lock_guard lock(mutex_);
  DiagnosticEntry entry{std::chrono::system_clock::now(), level, std::move(category), std::move(message),
                        std::move(metadata)};
  if (entries_.size() < maxEntries_) {
    entries_.push_back(std::move(entry));
    return;
  }
  entries_[oldest_] = std::move(entry);
  oldest_ = (oldest_ + 1) % maxEntries_;
}

}  // namespace zividadaz
