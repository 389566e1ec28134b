#pragma once

#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/capture/camera/CameraCapturing.h"
#include "engine/capture/camera/CameraPermissionProviding.h"
#include "engine/capture/audio/MicrophoneCapturing.h"
#include "engine/capture/audio/MicrophonePermissionProviding.h"
#include "engine/capture/stream/ScreenCapturePermissionProviding.h"

namespace zividadaz::testing {

// A permission answered as scripted, counting the questions; serves all three kinds.
class FakePermission final : public ScreenCapturePermissionProviding,
                             public MicrophonePermissionProviding,
                             public CameraPermissionProviding {
 public:
  explicit FakePermission(bool granted = true) : granted_(granted) {}
  bool hasAccess() override { return granted_; }
  bool requestAccessIfNeeded() override {
    ++requests;
    return granted_;
  }
  std::atomic<int> requests = 0;

 private:
  bool granted_;
};

// What a fake recorder did, in order ("start", "stop", "cancel"), and what it is told to fail.
struct FakeRecorderLog {
  std::mutex lock;
  std::vector<std::string> calls;
  std::vector<std::filesystem::path> files;
  std::string startError;  // empty: the start succeeds
  std::string stopError;   // empty: the stop succeeds
  // After a stop: the microphone's sound ended this many seconds into its file, the camera's last
  // picture came at this wall-clock time (none: they delivered to the stop).
  std::optional<double> endedAt;

  void record(const std::string& call) {
    const std::lock_guard guard(lock);
    calls.push_back(call);
  }
  std::vector<std::string> snapshot() {
    const std::lock_guard guard(lock);
    return calls;
  }
};

// A microphone or camera recorder that writes a small file at its start and removes it on cancel.
template <class Interface>
class FakeRecorderBase : public Interface {
 public:
  FakeRecorderBase(std::filesystem::path file, std::shared_ptr<FakeRecorderLog> log)
      : file_(std::move(file)), log_(std::move(log)) {
    const std::lock_guard guard(log_->lock);
    log_->files.push_back(file_);
  }

 protected:
  void doStart() {
    log_->record("start");
    if (!log_->startError.empty()) throw std::runtime_error(log_->startError);
    std::ofstream(file_) << "recorded";
  }
  void doStop() {
    log_->record("stop");
    if (!log_->stopError.empty()) throw std::runtime_error(log_->stopError);
  }
  void doCancel() noexcept {
    log_->record("cancel");
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }
  std::optional<double> endedAt() const {
    const std::lock_guard guard(log_->lock);
    return log_->endedAt;
  }
  std::filesystem::path file_;
  std::shared_ptr<FakeRecorderLog> log_;
};

class FakeMicrophone final : public FakeRecorderBase<MicrophoneCapturing> {
 public:
  using FakeRecorderBase::FakeRecorderBase;
  void start() override { doStart(); }
  std::filesystem::path stop() override {
    doStop();
    return file_;
  }
  void cancel() noexcept override { doCancel(); }
  std::optional<double> soundEndedAt() const override { return endedAt(); }
};

class FakeCamera final : public FakeRecorderBase<CameraCapturing> {
 public:
  using FakeRecorderBase::FakeRecorderBase;
  void start(const CameraCaptureOptions&, std::stop_token) override { doStart(); }
  CameraCaptureTrackResult stop() override {
    doStop();
    return CameraCaptureTrackResult::make(CameraCaptureTrackResult{file_, 1000, 1001});
  }
  void cancel() noexcept override { doCancel(); }
  std::optional<double> picturesEndedAt() const override { return endedAt(); }
};

}  // namespace zividadaz::testing
