#include "engine/services/SystemCapabilityService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/desktop/PulseAudioSourceList.h"
#include "tests/support/JsonDecoding.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace system_capability_service_test {

using Machine = SystemCapabilityService::MachineResources;

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
constexpr std::int64_t kWarn = SystemCapabilityService::defaultDiskWarningThresholdBytes;
constexpr std::int64_t kFail = SystemCapabilityService::defaultDiskFailureThresholdBytes;
constexpr std::int64_t kGiBSigned = std::int64_t{1} << 30;

Machine machine(std::int64_t processors, std::uint64_t memoryBytes, bool libx264 = true, bool libx265 = true) {
  return {processors, memoryBytes, {libx264, false}, {libx265, false}};
}

TEST(SystemCapabilityServiceTest, ExportRulesFollowProcessorsMemoryAndEncoders) {
  struct Case {
    std::string name;
    Machine machine;
    std::int64_t cores;
    std::int64_t memoryGB;
    bool fourK;
    bool h264;
    bool hevc;
  };
  const std::vector<Case> cases{
      {"8 processors, 16 GiB", machine(8, 16 * kGiB), 8, 16, true, true, true},
      {"7 processors, 64 GiB", machine(7, 64 * kGiB), 7, 64, false, true, true},
      {"6 processors, 8 GiB", machine(6, 8 * kGiB), 6, 8, false, true, true},
      {"6 processors, 7 GiB", machine(6, 7 * kGiB), 6, 7, false, true, false},
      {"4 processors, 32 GiB", machine(4, 32 * kGiB), 4, 32, false, true, false},
      {"one byte short of 16 GiB", machine(8, 16 * kGiB - 1), 8, 15, false, true, true},
      {"below 1 GiB", machine(2, 512 * 1024 * 1024), 2, 1, false, true, false},
      {"no processors reported", machine(0, 0), 1, 1, false, true, false},
      {"strong machine without libx265", machine(16, 64 * kGiB, true, false), 16, 64, true, true, false},
      {"strong machine without libx264", machine(16, 64 * kGiB, false, true), 16, 64, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto snapshot = SystemCapabilityService::evaluateExportCapabilities(c.machine);
    EXPECT_EQ(snapshot.cpuCoreCount, c.cores);
    EXPECT_EQ(snapshot.memoryGB, c.memoryGB);
    EXPECT_EQ(snapshot.gate.supports4K, c.fourK);
    ASSERT_EQ(snapshot.codecs.size(), 2u);
    EXPECT_EQ(snapshot.codecs[0], (ExportCodecCapability{ExportCodec::h264, "high", c.h264, false}));
    EXPECT_EQ(snapshot.codecs[1], (ExportCodecCapability{ExportCodec::hevc, "main", c.hevc, false}));
  }
}

TEST(SystemCapabilityServiceTest, HardwareAccelerationIsReportedOnlyForASupportedHardwareEncoder) {
  Machine hardware{8, 16 * kGiB, {true, true}, {true, true}};
  auto snapshot = SystemCapabilityService::evaluateExportCapabilities(hardware);
  EXPECT_TRUE(snapshot.codecs[0].hardwareAccelerated);
  EXPECT_TRUE(snapshot.codecs[1].hardwareAccelerated);
  hardware.processorCount = 4;
  snapshot = SystemCapabilityService::evaluateExportCapabilities(hardware);
  EXPECT_FALSE(snapshot.codecs[1].supported);
  EXPECT_FALSE(snapshot.codecs[1].hardwareAccelerated);
}

TEST(SystemCapabilityServiceTest, ThisMachineHasTheEncodersOurFfmpegBuildShips) {
  const auto current = SystemCapabilityService::currentMachine();
  EXPECT_GE(current.processorCount, 1);
  EXPECT_GT(current.physicalMemoryBytes, 0u);
  EXPECT_TRUE(current.h264.available) << "FFmpeg lacks libx264";
  EXPECT_TRUE(current.hevc.available) << "FFmpeg lacks libx265";
  EXPECT_EQ(SystemCapabilityService().exportCapabilities(), SystemCapabilityService::evaluateExportCapabilities(current));
}

TEST(SystemCapabilityServiceTest, DiskVerdictComparesAgainstRepairedThresholds) {
  struct Case {
    std::string name;
    std::optional<std::int64_t> bytes;
    std::int64_t warning;
    std::int64_t failure;
    DiskCapacityCheck expected;
  };
  using S = DiskCapacityStatus;
  const std::vector<Case> cases{
      {"1 GiB free", kGiBSigned, kWarn, kFail, {kGiBSigned, kWarn, kFail, S::fail}},
      {"3 GiB free", 3 * kGiBSigned, kWarn, kFail, {3 * kGiBSigned, kWarn, kFail, S::warn}},
      {"6 GiB free", 6 * kGiBSigned, kWarn, kFail, {6 * kGiBSigned, kWarn, kFail, S::pass}},
      {"exactly the failure threshold", kFail, kWarn, kFail, {kFail, kWarn, kFail, S::warn}},
      {"exactly the warning threshold", kWarn, kWarn, kFail, {kWarn, kWarn, kFail, S::pass}},
      {"negative warning", 0, -10, 100, {0, 0, 0, S::pass}},
      {"failure above warning", 99, 100, 500, {99, 100, 100, S::fail}},
      {"failure above warning, enough", 100, 100, 500, {100, 100, 100, S::pass}},
      {"no bytes", std::nullopt, kWarn, kFail, {std::nullopt, kWarn, kFail, S::unknown}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DiskCapacityCheck::evaluate(c.bytes, c.warning, c.failure), c.expected);
  }
  EXPECT_EQ(DiskCapacityCheck::make(
                {.availableBytes = 5, .warningThresholdBytes = -1, .failureThresholdBytes = -2, .status = S::warn}),
            (DiskCapacityCheck{5, 0, 0, S::warn}));
}

TEST(SystemCapabilityServiceTest, DiskCheckJsonLeavesOutMissingBytes) {
  const DiskCapacityCheck unknown{std::nullopt, kWarn, kFail, DiskCapacityStatus::unknown};
  const Json json = unknown;
  EXPECT_FALSE(json.contains("availableBytes"));
  EXPECT_EQ(json.at("status"), "unknown");
  EXPECT_EQ(testing::roundTrip(unknown), unknown);
  const DiskCapacityCheck known{-4, -1, 7, DiskCapacityStatus::pass};
  EXPECT_EQ(testing::roundTrip(known), known);
  testing::expectDecodeFailures<DiskCapacityCheck>({
      {R"({"warningThresholdBytes": 1, "failureThresholdBytes": 0, "status": "low"})",
       JsonDecodeErrorCase::dataCorrupted, "status"},
      {R"({"warningThresholdBytes": 1, "status": "pass"})", JsonDecodeErrorCase::keyNotFound, "failureThresholdBytes"},
  });
}

TEST(SystemCapabilityServiceTest, DiskCapacityOfAReadableFolderReportsItsFreeBytes) {
  const testing::TemporaryFolder folder;
  const SystemCapabilityService service;
  const auto roomy = service.diskCapacity(folder.path(), 0, 0);
  ASSERT_TRUE(roomy.availableBytes.has_value());
  EXPECT_GE(*roomy.availableBytes, 0);
  EXPECT_EQ(roomy.status, DiskCapacityStatus::pass);
  constexpr auto kAll = std::numeric_limits<std::int64_t>::max();
  const auto cramped = service.diskCapacity(folder.path(), kAll, kAll);
  EXPECT_EQ(cramped.status, DiskCapacityStatus::fail);
  EXPECT_EQ(cramped.failureThresholdBytes, kAll);
}

TEST(SystemCapabilityServiceTest, UnreadableVolumeIsUnknownWithOneFailureLine) {
  const testing::TemporaryFolder folder;
  std::ofstream(folder / "plain-file") << "x";
  for (const auto& location : {folder / "missing", folder / "plain-file" / "below"}) {
    SCOPED_TRACE(location.string());
    ::testing::internal::CaptureStderr();
    const auto check = SystemCapabilityService().diskCapacity(location, kWarn, kFail);
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(check, (DiskCapacityCheck{std::nullopt, kWarn, kFail, DiskCapacityStatus::unknown}));
    EXPECT_EQ(output.rfind("[ZividadazKit.SystemCapabilityService] diskCapacity.resourceValues error=", 0), 0u)
        << output;
    EXPECT_NE(output.find(" rootPath=" + location.string() + " stack="), std::string::npos) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  }
}

TEST(SystemCapabilityServiceTest, DeviceSnapshotsSortNamesByCodePoint) {
  const auto cameras = CameraCapabilitySnapshot::fromDeviceNames({"Zeta Cam", "alpha cam", "Alpha Cam", "Zeta Cam"});
  EXPECT_EQ(cameras, (CameraCapabilitySnapshot{true, 4, {"Alpha Cam", "Zeta Cam", "Zeta Cam", "alpha cam"}}));
  EXPECT_EQ(MicrophoneCapabilitySnapshot::fromDeviceNames({}), (MicrophoneCapabilitySnapshot{false, 0, {}}));
  EXPECT_EQ(CameraCapabilitySnapshot::make({.available = false, .deviceCount = -3, .deviceNames = {}}).deviceCount, 0);
  EXPECT_EQ(testing::roundTrip(cameras), cameras);
  testing::expectDecodeFailures<MicrophoneCapabilitySnapshot>({
      {R"({"available": true, "deviceCount": 1})", JsonDecodeErrorCase::keyNotFound, "deviceNames"},
  });
}

TEST(SystemCapabilityServiceTest, NoVideoNodesMeansNoCamera) {
  const testing::TemporaryFolder folder;
  std::ofstream(folder / "video0") << "not a device";
  const SystemCapabilityService service({folder.path(), std::nullopt});
  EXPECT_EQ(service.cameraCapabilities(), (CameraCapabilitySnapshot{false, 0, {}}));
}

TEST(SystemCapabilityServiceTest, ListsExactlyTheRealMicrophones) {
  const auto microphones = SystemCapabilityService().microphoneCapabilities();
  std::vector<std::string> descriptions;
  for (const auto& source : desktop::listPulseAudioInputSources(std::nullopt, std::chrono::seconds(5))) {
    descriptions.push_back(source.description);
  }
  // The test desktop's null source, and not the monitor of its null sink.
  ASSERT_EQ(descriptions.size(), 1u);
  EXPECT_EQ(microphones, (MicrophoneCapabilitySnapshot{true, 1, descriptions}));
}

TEST(SystemCapabilityServiceTest, UnreachableSoundServerMeansNoMicrophoneAndOneFailureLine) {
  const testing::TemporaryFolder folder;
  const SystemCapabilityService service({"/dev", "unix:" + (folder / "no-server").string()});
  ::testing::internal::CaptureStderr();
  const auto microphones = service.microphoneCapabilities();
  const std::string output = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(microphones, (MicrophoneCapabilitySnapshot{false, 0, {}}));
  EXPECT_EQ(output.rfind("[ZividadazKit.SystemCapabilityService] microphoneCapabilities.listSources error=", 0), 0u)
      << output;
}

}  // namespace system_capability_service_test
}  // namespace zividadaz
