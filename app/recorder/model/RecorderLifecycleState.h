#pragma once

#include <array>

#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {

// The recorder's lifecycle: it records where the recorder is, it gates nothing.
enum class RecorderLifecycleState {
  homeIdle,
  setupEditing,
  countdownArmed,
  recordingActive,
  recordingPaused,
  finalizingCapture,
  editorReady,
  retakeRecording,
  exportConfig,
  exporting,
  exportDone,
  errorRecoverable,
  errorBlocking,
};

enum class RecorderLifecycleErrorID {
  errPermissionScreenRevoked,
  errAudioInputLost,
  errDiskSpaceLow,
  errDiskWriteFailed,
  errExportCodecUnsupported,
  errExportWriteFailed,
  errRecoveryIndexCorrupt,
  errPermissionDeniedAtStart,
  errCaptureFinalizeFailed,
  errDisplayConfigurationChanged,
  errSystemWillSleep,
  errMicrophoneUnavailable,
  errExportFailed,
  errCaptureSourceLost,
};

enum class RecorderLifecycleErrorSeverity { recoverable, blocking };

}  // namespace zividadaz::app

template <>
struct zividadaz::EnumTable<zividadaz::app::RecorderLifecycleState> {
  using S = app::RecorderLifecycleState;
  static constexpr std::array cases{
      EnumCase<S>{S::homeIdle, "S0_HOME_IDLE"},
      EnumCase<S>{S::setupEditing, "S1_SETUP_EDITING"},
      EnumCase<S>{S::countdownArmed, "S2_COUNTDOWN_ARMED"},
      EnumCase<S>{S::recordingActive, "S3_RECORDING_ACTIVE"},
      EnumCase<S>{S::recordingPaused, "S4_RECORDING_PAUSED"},
      EnumCase<S>{S::finalizingCapture, "S5_FINALIZING_CAPTURE"},
      EnumCase<S>{S::editorReady, "S6_EDITOR_READY"},
      EnumCase<S>{S::retakeRecording, "S7_RETAKE_RECORDING"},
      EnumCase<S>{S::exportConfig, "S8_EXPORT_CONFIG"},
      EnumCase<S>{S::exporting, "S9_EXPORTING"},
      EnumCase<S>{S::exportDone, "S10_EXPORT_DONE"},
      EnumCase<S>{S::errorRecoverable, "S11_ERROR_RECOVERABLE"},
      EnumCase<S>{S::errorBlocking, "S12_ERROR_BLOCKING"},
  };
};

template <>
struct zividadaz::EnumTable<zividadaz::app::RecorderLifecycleErrorID> {
  using E = app::RecorderLifecycleErrorID;
  static constexpr std::array cases{
      EnumCase<E>{E::errPermissionScreenRevoked, "ERR_PERMISSION_SCREEN_REVOKED"},
      EnumCase<E>{E::errAudioInputLost, "ERR_AUDIO_INPUT_LOST"},
      EnumCase<E>{E::errDiskSpaceLow, "ERR_DISK_SPACE_LOW"},
      EnumCase<E>{E::errDiskWriteFailed, "ERR_DISK_WRITE_FAILED"},
      EnumCase<E>{E::errExportCodecUnsupported, "ERR_EXPORT_CODEC_UNSUPPORTED"},
      EnumCase<E>{E::errExportWriteFailed, "ERR_EXPORT_WRITE_FAILED"},
      EnumCase<E>{E::errRecoveryIndexCorrupt, "ERR_RECOVERY_INDEX_CORRUPT"},
      EnumCase<E>{E::errPermissionDeniedAtStart, "ERR_PERMISSION_DENIED_AT_START"},
      EnumCase<E>{E::errCaptureFinalizeFailed, "ERR_CAPTURE_FINALIZE_FAILED"},
      EnumCase<E>{E::errDisplayConfigurationChanged, "ERR_DISPLAY_CONFIGURATION_CHANGED"},
      EnumCase<E>{E::errSystemWillSleep, "ERR_SYSTEM_WILL_SLEEP"},
      EnumCase<E>{E::errMicrophoneUnavailable, "ERR_MICROPHONE_UNAVAILABLE"},
      EnumCase<E>{E::errExportFailed, "ERR_EXPORT_FAILED"},
      EnumCase<E>{E::errCaptureSourceLost, "ERR_CAPTURE_SOURCE_LOST"},
  };
};

template <>
struct zividadaz::EnumTable<zividadaz::app::RecorderLifecycleErrorSeverity> {
  using V = app::RecorderLifecycleErrorSeverity;
  static constexpr std::array cases{EnumCase<V>{V::recoverable, "recoverable"}, EnumCase<V>{V::blocking, "blocking"}};
};
