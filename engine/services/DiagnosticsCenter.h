#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/support/errors/AppErrorCode.h"
#include "engine/services/DiagnosticCategory.h"
#include "engine/services/DiagnosticEntry.h"
#include "engine/services/DiagnosticLevel.h"
#include "engine/services/StringMetadata.h"

namespace zividadaz {

// The in-memory log of what happened in the running application: keeps the newest entries, in
// logging order, up to a fixed capacity; never writes to disk or prints. Any thread may call in;
// each call runs whole under the object's mutex, and the time stamp is taken there, so entries
// are stored in the order the calls got the lock.
class DiagnosticsCenter {
 public:
  // Entries kept at most, whatever smaller capacity is asked for.
  static constexpr std::int64_t kMinimumCapacity = 100;

  // Capacity max(maxEntries, 100).
  explicit DiagnosticsCenter(std::int64_t maxEntries);

  DiagnosticsCenter(const DiagnosticsCenter&) = delete;
  DiagnosticsCenter& operator=(const DiagnosticsCenter&) = delete;

  // Stores `category` as given.
  void log(DiagnosticLevel level, std::string category, std::string message, StringMetadata metadata = {});

  // Stores the category's dotted text; a given code replaces any "errorCode" the caller put in
  // `metadata`, while without a code the metadata is kept exactly as given.
  void log(DiagnosticLevel level, DiagnosticCategory category, std::string message,
           std::optional<AppErrorCode> errorCode, StringMetadata metadata = {});

  // Removes every entry; the capacity stays.
  void clear();

  // A copy of the kept entries, oldest first. The log itself needs no read-back; this is for
  // tests and diagnostics views.
  std::vector<DiagnosticEntry> snapshot() const;

 private:
  void append(DiagnosticLevel level, std::string category, std::string message, StringMetadata metadata);

  const std::size_t maxEntries_;
  mutable std::mutex mutex_;
  // A ring once full: `oldest_` is where the next entry overwrites the oldest one, so an append
  // at capacity moves no other entry.
  std::vector<DiagnosticEntry> entries_;
  std::size_t oldest_ = 0;
};

}  // namespace zividadaz
