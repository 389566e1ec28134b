#pragma once

#include <array>

#include "engine/support/values/EnumTable.h"

namespace zividadaz {

// The dotted category of a diagnostics entry; the raw string is what the entry stores.
enum class DiagnosticCategory {
  appBootstrap,
  captureStart,
  capturePause,
  captureResume,
  captureMarker,
  capturePreflight,
  exportStart,
  exportComplete,
  exportFailed,
  exportCancelled,
  exportCancelRequested,
  hardeningRun,
  updaterLifecycle,
  crashReporting,
};

template <>
struct EnumTable<DiagnosticCategory> {
  static constexpr std::array cases{
      EnumCase<DiagnosticCategory>{DiagnosticCategory::appBootstrap, "app.bootstrap"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::captureStart, "capture.start"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::capturePause, "capture.pause"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::captureResume, "capture.resume"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::captureMarker, "capture.marker"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::capturePreflight, "capture.preflight"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::exportStart, "export.start"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::exportComplete, "export.complete"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::exportFailed, "export.failed"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::exportCancelled, "export.cancelled"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::exportCancelRequested, "export.cancel.requested"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::hardeningRun, "hardening.run"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::updaterLifecycle, "updater.lifecycle"},
      EnumCase<DiagnosticCategory>{DiagnosticCategory::crashReporting, "crash.reporting"},
  };
};

}  // namespace zividadaz
