#pragma once

#include <array>
#include <string_view>

#include "engine/support/errors/AppErrorDomain.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz {

// The stable codes the application shows for failures. The raw string is the code ("CAP_FINALIZE_FAILED"),
// which is also the JSON form; reading is exact and case-sensitive.
enum class AppErrorCode {
  captureNoSourceSelected,
  captureTargetUnavailable,
  capturePermissionScreenDenied,
  capturePermissionMicrophoneDenied,
  captureAlreadyRecording,
  captureFinalizeFailed,
  preflightDiskSpaceCritical,
  preflightDisplayInvalid,
  preflightMicrophoneUnavailable,
  preflightPermissionDenied,
  editorProjectInvalid,
  editorUnsupportedSchema,
  exportSessionUnavailable,
  exportWriteFailed,
  exportUnsupportedPreset,
  exportCorruptedDuration,
  unknown,
};

template <>
struct EnumTable<AppErrorCode> {
  static constexpr std::array cases{
      EnumCase<AppErrorCode>{AppErrorCode::captureNoSourceSelected, "CAP_NO_SOURCE_SELECTED"},
      EnumCase<AppErrorCode>{AppErrorCode::captureTargetUnavailable, "CAP_TARGET_UNAVAILABLE"},
      EnumCase<AppErrorCode>{AppErrorCode::capturePermissionScreenDenied, "CAP_PERMISSION_SCREEN_DENIED"},
      EnumCase<AppErrorCode>{AppErrorCode::capturePermissionMicrophoneDenied, "CAP_PERMISSION_MICROPHONE_DENIED"},
      EnumCase<AppErrorCode>{AppErrorCode::captureAlreadyRecording, "CAP_ALREADY_RECORDING"},
      EnumCase<AppErrorCode>{AppErrorCode::captureFinalizeFailed, "CAP_FINALIZE_FAILED"},
      EnumCase<AppErrorCode>{AppErrorCode::preflightDiskSpaceCritical, "PRE_DISK_SPACE_CRITICAL"},
      EnumCase<AppErrorCode>{AppErrorCode::preflightDisplayInvalid, "PRE_DISPLAY_INVALID"},
      EnumCase<AppErrorCode>{AppErrorCode::preflightMicrophoneUnavailable, "PRE_MICROPHONE_UNAVAILABLE"},
      EnumCase<AppErrorCode>{AppErrorCode::preflightPermissionDenied, "PRE_PERMISSION_DENIED"},
      EnumCase<AppErrorCode>{AppErrorCode::editorProjectInvalid, "EDIT_PROJECT_INVALID"},
      EnumCase<AppErrorCode>{AppErrorCode::editorUnsupportedSchema, "EDIT_UNSUPPORTED_SCHEMA"},
      EnumCase<AppErrorCode>{AppErrorCode::exportSessionUnavailable, "EXP_SESSION_UNAVAILABLE"},
      EnumCase<AppErrorCode>{AppErrorCode::exportWriteFailed, "EXP_WRITE_FAILED"},
      EnumCase<AppErrorCode>{AppErrorCode::exportUnsupportedPreset, "EXP_UNSUPPORTED_PRESET"},
      EnumCase<AppErrorCode>{AppErrorCode::exportCorruptedDuration, "EXP_CORRUPTED_DURATION"},
      EnumCase<AppErrorCode>{AppErrorCode::unknown, "UNKNOWN"},
  };
};

namespace detail {

struct AppErrorCodeInfo {
  AppErrorDomain domain;
  std::string_view userFacingMessage;
};

// Indexed by case; the messages are string literals, so their data() is null-terminated.
inline constexpr std::array<AppErrorCodeInfo, EnumTable<AppErrorCode>::cases.size()> kAppErrorCodeInfo{{
    {AppErrorDomain::capture, "Choose a capture source before recording."},
    {AppErrorDomain::capture, "The selected display or window is no longer available."},
    {AppErrorDomain::capture, "Screen recording permission is required."},
    {AppErrorDomain::capture, "Microphone permission is required when microphone capture is enabled."},
    {AppErrorDomain::capture, "A recording session is already active."},
    {AppErrorDomain::capture, "Recording could not be finalized."},
    {AppErrorDomain::preflight, "Insufficient disk space to start recording."},
    {AppErrorDomain::preflight, "Display setup is not valid for reliable recording."},
    {AppErrorDomain::preflight, "Microphone capture is enabled, but no microphone input device is available."},
    {AppErrorDomain::preflight, "Required permissions were not granted."},
    {AppErrorDomain::editor, "The project package is invalid."},
    {AppErrorDomain::editor, "This project schema version is not supported."},
    {AppErrorDomain::export_, "Export session could not be initialized."},
    {AppErrorDomain::export_, "Export failed before completion."},
    {AppErrorDomain::export_, "The selected export preset is not supported on this machine."},
    {AppErrorDomain::export_, "The export output duration did not validate."},
    {AppErrorDomain::unknown, "An unexpected error occurred."},
}};

}  // namespace detail

constexpr AppErrorDomain domain(AppErrorCode code) { return detail::kAppErrorCodeInfo[caseIndex(code)].domain; }

// The one sentence the application shows for the code; null-terminated.
constexpr std::string_view userFacingMessage(AppErrorCode code) {
  return detail::kAppErrorCodeInfo[caseIndex(code)].userFacingMessage;
}

}  // namespace zividadaz
