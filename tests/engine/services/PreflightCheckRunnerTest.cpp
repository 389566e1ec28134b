#include "engine/services/PreflightCheckRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/DisplayTopologyValidator.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace preflight_check_runner_test {

using Status = PreflightCheckStatus;

// Everything fine: a source selected among several, both permissions, two microphones, enough
// disk, one clean display, the guard running, no camera wanted.
PreflightContext healthyContext() {
  return PreflightContext::make({
      .availableSourceCount = 3,
      .selectedSourceID = "display-1",
      .includeMicrophone = true,
      .screenPermissionGranted = true,
      .microphonePermissionGranted = true,
      .microphoneCapabilities =
          MicrophoneCapabilitySnapshot::make({.available = true, .deviceCount = 2, .deviceNames = {"Mic A", "Mic B"}}),
      .diskCapacity = DiskCapacityCheck::make({.availableBytes = int64_t{10} << 30,
                                               .warningThresholdBytes = 5 << 30,
                                               .failureThresholdBytes = 2 << 30,
                                               .status = DiskCapacityStatus::pass}),
      .displayValidation =
          DisplayValidationReport{
              {DisplayDescriptor::make(
                  {.id = "main", .pixelWidth = 1920, .pixelHeight = 1080, .scaleFactor = 2.0, .isPrimary = true})},
              {}},
      .runtimeGuardReady = true,
      .cameraRequired = false,
      .cameraCapabilities = CameraCapabilitySnapshot{},
  });
}

PreflightCheckResult check(const PreflightReport& report, const std::string& id) {
  for (const auto& result : report.checks) {
    if (result.id == id) return result;
  }
  ADD_FAILURE() << "no check " << id;
  return {};
}

PreflightReport run(const PreflightContext& context) { return PreflightCheckRunner().run(context); }

TEST(PreflightCheckRunnerTest, HealthySetupPassesAllEightChecksInOrder) {
  const auto report = run(healthyContext());
  std::vector<std::string> ids;
  std::vector<std::string> titles;
  for (const auto& result : report.checks) {
    ids.push_back(result.id);
    titles.push_back(result.title);
    EXPECT_EQ(result.status, Status::pass) << result.id;
    EXPECT_EQ(result.remediation, std::nullopt) << result.id;
    EXPECT_EQ(result.errorCode, std::nullopt) << result.id;
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"capture_source", "screen_permission", "microphone_permission",
                                           "microphone_availability", "disk_capacity", "display_topology",
                                           "runtime_guard", "camera_availability"}));
  EXPECT_EQ(titles, (std::vector<std::string>{"Capture Source", "Screen Permission", "Microphone Permission",
                                              "Microphone Availability", "Disk Capacity", "Display Topology",
                                              "Runtime Guard", "Camera Availability"}));
  EXPECT_EQ(check(report, "microphone_availability").metadata, (StringMetadata{{"deviceCount", "2"}}));
  EXPECT_TRUE(report.passed());
  EXPECT_EQ(report.firstFailureCode(), std::nullopt);
  EXPECT_EQ(report.summary(), "checks=8 | fail=0 | warn=0 | pass=8");
}

TEST(PreflightCheckRunnerTest, CaptureSourceNeedsASourceAndASelection) {
  struct Case {
    std::int64_t sources;
    std::optional<std::string> selected;
    Status expected;
  };
  for (const Case& c : {Case{3, std::nullopt, Status::fail}, Case{0, "display-1", Status::fail},
                        Case{-2, "display-1", Status::fail}, Case{1, "", Status::pass}}) {
    SCOPED_TRACE(std::to_string(c.sources) + " " + c.selected.value_or("<none>"));
    PreflightContext context = healthyContext();
    context = PreflightContext::make({
        .availableSourceCount = c.sources,
        .selectedSourceID = c.selected,
        .includeMicrophone = true,
        .screenPermissionGranted = true,
        .microphonePermissionGranted = true,
        .microphoneCapabilities = context.microphoneCapabilities,
        .diskCapacity = context.diskCapacity,
        .displayValidation = context.displayValidation,
        .runtimeGuardReady = true,
        .cameraRequired = false,
        .cameraCapabilities = {},
    });
    const auto result = check(run(context), "capture_source");
    EXPECT_EQ(result.status, c.expected);
    if (c.expected == Status::fail) {
      EXPECT_EQ(result.message, "No capture source is selected.");
      EXPECT_EQ(result.remediation, "Refresh sources and select a display or window.");
      EXPECT_EQ(result.errorCode, AppErrorCode::captureNoSourceSelected);
    }
  }
  const PreflightContext negative = PreflightContext::make({
      .availableSourceCount = -2,
      .selectedSourceID = std::nullopt,
      .includeMicrophone = false,
      .screenPermissionGranted = false,
      .microphonePermissionGranted = false,
      .microphoneCapabilities = {},
      .diskCapacity = {},
      .displayValidation = {},
      .runtimeGuardReady = false,
      .cameraRequired = false,
      .cameraCapabilities = {},
  });
  EXPECT_EQ(negative.availableSourceCount, 0);
}

TEST(PreflightCheckRunnerTest, DisabledMicrophonePassesWhateverPermissionAndDevicesSay) {
  PreflightContext context = healthyContext();
  context.includeMicrophone = false;
  context.microphonePermissionGranted = false;
  context.microphoneCapabilities = {};
  const auto report = run(context);
  for (const char* id : {"microphone_permission", "microphone_availability"}) {
    EXPECT_EQ(check(report, id).status, Status::pass) << id;
    EXPECT_EQ(check(report, id).message, "Microphone capture is disabled.") << id;
  }
}

TEST(PreflightCheckRunnerTest, DeniedPermissionsFailWithTheirAdviceAndNoSettingsLink) {
  PreflightContext context = healthyContext();
  context.microphonePermissionGranted = false;
  context.microphoneCapabilities = {};
  auto report = run(context);
  const auto microphone = check(report, "microphone_permission");
  EXPECT_EQ(microphone.status, Status::fail);
  EXPECT_EQ(microphone.message, "Microphone permission is not granted.");
  EXPECT_EQ(microphone.errorCode, AppErrorCode::capturePermissionMicrophoneDenied);
  EXPECT_EQ(microphone.deepLink, std::nullopt);
  EXPECT_EQ(microphone.remediation, "Grant microphone permission or disable microphone capture.");
  const auto availability = check(report, "microphone_availability");
  EXPECT_EQ(availability.status, Status::pass);
  EXPECT_EQ(availability.message, "Microphone permission check will block capture before device validation.");
  EXPECT_EQ(report.firstFailureCode(), AppErrorCode::capturePermissionMicrophoneDenied);

  context.screenPermissionGranted = false;
  report = run(context);
  const auto screen = check(report, "screen_permission");
  EXPECT_EQ(screen.status, Status::fail);
  EXPECT_EQ(screen.message, "Screen recording permission is not granted.");
  EXPECT_EQ(screen.deepLink, std::nullopt);
  EXPECT_NE(screen.remediation->find("X11"), std::string::npos);
  EXPECT_EQ(report.firstFailureCode(), AppErrorCode::capturePermissionScreenDenied);
  EXPECT_EQ(report.failures().size(), 2u);
}

TEST(PreflightCheckRunnerTest, GrantedMicrophoneWithoutDevicesFails) {
  PreflightContext context = healthyContext();
  context.microphoneCapabilities = MicrophoneCapabilitySnapshot::fromDeviceNames({});
  const auto result = check(run(context), "microphone_availability");
  EXPECT_EQ(result.status, Status::fail);
  EXPECT_EQ(result.message, "No microphone input device was detected.");
  EXPECT_EQ(result.remediation, "Connect or enable a microphone, or disable microphone capture.");
  EXPECT_EQ(result.errorCode, AppErrorCode::preflightMicrophoneUnavailable);
  EXPECT_TRUE(result.metadata.empty());
}

TEST(PreflightCheckRunnerTest, DiskStatusDecidesTheDiskCheck) {
  struct Case {
    std::optional<std::int64_t> availableBytes;
    DiskCapacityStatus diskStatus;
    Status status;
    std::string message;
    std::optional<AppErrorCode> code;
    StringMetadata metadata;
  };
  const std::vector<Case> cases{
      {123, DiskCapacityStatus::pass, Status::pass, "Sufficient disk capacity is available.", std::nullopt, {}},
      {3, DiskCapacityStatus::warn, Status::warn, "Disk space is low and long recordings may fail.",
       AppErrorCode::preflightDiskSpaceCritical, {{"availableBytes", "3"}}},
      {std::nullopt, DiskCapacityStatus::warn, Status::warn, "Disk space is low and long recordings may fail.",
       AppErrorCode::preflightDiskSpaceCritical, {{"availableBytes", "0"}}},
      {1, DiskCapacityStatus::fail, Status::fail, "Disk space is below the safe recording threshold.",
       AppErrorCode::preflightDiskSpaceCritical, {{"availableBytes", "1"}}},
      {std::nullopt, DiskCapacityStatus::unknown, Status::warn, "Disk capacity could not be determined.", std::nullopt,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    PreflightContext context = healthyContext();
    context.diskCapacity = DiskCapacityCheck::make({.availableBytes = c.availableBytes,
                                                    .warningThresholdBytes = 5,
                                                    .failureThresholdBytes = 2,
                                                    .status = c.diskStatus});
    const auto report = run(context);
    const auto result = check(report, "disk_capacity");
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(result.errorCode, c.code);
    EXPECT_EQ(result.metadata, c.metadata);
    EXPECT_EQ(result.remediation.has_value(), c.status != Status::pass);
    // A warning carries a code but never blocks, and is no failure code.
    EXPECT_EQ(report.passed(), c.status != Status::fail);
    EXPECT_EQ(report.firstFailureCode(),
              c.status == Status::fail ? std::optional(AppErrorCode::preflightDiskSpaceCritical) : std::nullopt);
  }
}

TEST(PreflightCheckRunnerTest, DisplayCheckFollowsTheReport) {
  using Severity = ValidationIssueSeverity;
  struct Case {
    std::vector<ValidationIssue> issues;
    Status status;
    std::string message;
  };
  const std::vector<Case> cases{
      {{{Severity::warning, "w"}, {Severity::error, "first error"}, {Severity::error, "second error"}}, Status::fail,
       "first error"},
      {{{Severity::warning, "w"}, {Severity::info, "i1"}, {Severity::info, "i2"}}, Status::warn,
       "Display topology is usable with 1 warning(s)."},
      {{{Severity::warning, "w1"}, {Severity::warning, "w2"}}, Status::warn,
       "Display topology is usable with 2 warning(s)."},
      {{{Severity::info, "i"}}, Status::pass, "Display topology validation passed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    PreflightContext context = healthyContext();
    context.displayValidation.issues = c.issues;
    const auto result = check(run(context), "display_topology");
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(result.errorCode,
              c.status == Status::fail ? std::optional(AppErrorCode::preflightDisplayInvalid) : std::nullopt);
  }
  PreflightContext noDisplays = healthyContext();
  noDisplays.displayValidation = DisplayTopologyValidator().validate({});
  EXPECT_EQ(check(run(noDisplays), "display_topology").message, "No active displays detected.");
}

TEST(PreflightCheckRunnerTest, MissingGuardOrCameraOnlyWarn) {
  PreflightContext context = healthyContext();
  context.cameraRequired = true;
  auto report = run(context);
  EXPECT_EQ(check(report, "camera_availability").status, Status::warn);
  EXPECT_EQ(check(report, "camera_availability").message, "No camera device detected.");
  EXPECT_EQ(check(report, "camera_availability").remediation, "Connect or enable a camera to use PiP capture.");
  EXPECT_TRUE(report.passed());
  EXPECT_EQ(report.summary(), "checks=8 | fail=0 | warn=1 | pass=7");

  context.cameraCapabilities = CameraCapabilitySnapshot::fromDeviceNames({"Cam"});
  context.runtimeGuardReady = false;
  report = run(context);
  EXPECT_EQ(check(report, "camera_availability").status, Status::pass);
  EXPECT_EQ(check(report, "camera_availability").metadata, (StringMetadata{{"deviceCount", "1"}}));
  EXPECT_EQ(check(report, "runtime_guard").status, Status::warn);
  EXPECT_EQ(check(report, "runtime_guard").message, "Runtime safety monitor is not fully initialized.");
  EXPECT_EQ(report.warnings().size(), 1u);
}

TEST(PreflightCheckRunnerTest, JsonLeavesOutAbsentOptionalsAndReadsBack) {
  PreflightContext context = healthyContext();
  context.diskCapacity.status = DiskCapacityStatus::fail;
  const auto report = run(context);
  const Json json = report;
  const Json& pass = json.at("checks").at(0);
  EXPECT_FALSE(pass.contains("remediation"));
  EXPECT_FALSE(pass.contains("deepLink"));
  EXPECT_FALSE(pass.contains("errorCode"));
  EXPECT_EQ(pass.at("metadata"), Json::object());
  const Json& disk = json.at("checks").at(4);
  EXPECT_EQ(disk.at("status"), "fail");
  EXPECT_EQ(disk.at("errorCode"), "PRE_DISK_SPACE_CRITICAL");
  EXPECT_EQ(testing::roundTrip(report), report);

  PreflightCheckResult withLink = report.checks[4];
  withLink.deepLink = "settings://privacy";
  EXPECT_EQ(testing::roundTrip(withLink), withLink);
  EXPECT_NE(std::hash<PreflightCheckResult>{}(withLink), std::hash<PreflightCheckResult>{}(report.checks[4]));

  testing::expectDecodeFailures<PreflightReport>({
      {"{}", JsonDecodeErrorCase::keyNotFound, "checks"},
      {R"({"checks": [{"id": "a", "title": "A", "status": "skipped", "message": "m", "metadata": {}}]})",
       JsonDecodeErrorCase::dataCorrupted, "checks[0].status"},
      {R"({"checks": [{"id": "a", "title": "A", "status": "pass", "message": "m", "metadata": {},
           "errorCode": "PRE_NOPE"}]})",
       JsonDecodeErrorCase::dataCorrupted, "checks[0].errorCode"},
      {R"({"checks": [{"id": "a", "title": "A", "status": "pass", "message": "m"}]})", JsonDecodeErrorCase::keyNotFound,
       "checks[0].metadata"},
  });
}

}  // namespace preflight_check_runner_test
}  // namespace zividadaz
