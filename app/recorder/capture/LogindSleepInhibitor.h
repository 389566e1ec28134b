#pragma once

#include <QDBusConnection>
#include <QString>
#include <memory>

#include "engine/support/storage/FileDescriptor.h"

namespace zividadaz::app {

// A logind "delay" lock on sleep: while it is held, logind holds back a suspend (up to its
// InhibitDelayMaxSec) so that a stop begun on PrepareForSleep can finish writing the recording.
// Move-only; the lock goes with the object or with `release`.
class LogindSleepInhibitor {
 public:
  // Holds nothing.
  LogindSleepInhibitor() = default;

  // Asks logind on `systemBus` for the lock, naming `why`; holds nothing (one line on standard
  // error) when logind cannot be asked or refuses. Waits for the answer up to two seconds.
  static LogindSleepInhibitor acquire(const QDBusConnection& systemBus, const QString& why);
  // The lock the application holds while it writes a recording, asked on the system bus.
  static LogindSleepInhibitor whileWritingRecording();

  bool isHeld() const noexcept { return lock_ != nullptr; }
  void release() noexcept { lock_.reset(); }

 private:
  explicit LogindSleepInhibitor(int lockDescriptor) : lock_(std::make_unique<FileDescriptor>(lockDescriptor)) {}

  std::unique_ptr<FileDescriptor> lock_;
};

}  // namespace zividadaz::app
