#pragma once

#include "app/recorder/stores/RecordingLauncherSnapshot.h"

namespace zividadaz::app {

// Loads and saves the launcher state. Shared by reference; main thread only.
class RecordingLauncherPersisting {
 public:
  virtual ~RecordingLauncherPersisting() = default;
  virtual RecordingLauncherSnapshot load() = 0;
  virtual void save(const RecordingLauncherSnapshot& snapshot) = 0;
};

// Holds the snapshot last given to it; never fails.
class MemoryRecordingLauncherStore final : public RecordingLauncherPersisting {
 public:
  explicit MemoryRecordingLauncherStore(RecordingLauncherSnapshot snapshot = RecordingLauncherSnapshot::empty())
      : snapshot_(std::move(snapshot)) {}

  RecordingLauncherSnapshot load() override { return snapshot_; }
  void save(const RecordingLauncherSnapshot& snapshot) override { snapshot_ = snapshot; }

 private:
  RecordingLauncherSnapshot snapshot_;
};

}  // namespace zividadaz::app
