#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>

#include "engine/services/CapabilityServicing.h"

namespace zividadaz::testing {

// Answers with a fixed machine and counts the export questions.
class FakeCapabilityService final : public CapabilityServicing {
 public:
  ExportCapabilitySnapshot exportSnapshot = ExportCapabilitySnapshot::make({.cpuCoreCount = 8, .memoryGB = 16, .gate = {true}, .codecs = {}});
  mutable std::atomic<int> exportQuestions = 0;

  ExportCapabilitySnapshot exportCapabilities() const override {
    ++exportQuestions;
    return exportSnapshot;
  }
  CameraCapabilitySnapshot cameraCapabilities() const override { return {}; }
  MicrophoneCapabilitySnapshot microphoneCapabilities() const override { return {}; }
  DiskCapacityCheck diskCapacity(const std::filesystem::path&, std::int64_t, std::int64_t) const override {
    return {};
  }
};

}  // namespace zividadaz::testing
