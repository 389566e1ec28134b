#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>

#include "engine/export/EffectBakingRenderer.h"
#include "engine/export/ExportPreset.h"
#include "engine/export/ExportPresetValidator.h"
#include "engine/export/ExportProgressUpdate.h"
#include "engine/export/ExportReliabilityGuard.h"
#include "engine/export/ExportResult.h"
#include "engine/services/CapabilityServicing.h"
#include "engine/session/EditorSession.h"

namespace zividadaz {

using ExportProgressHandler = std::function<void(const ExportProgressUpdate&)>;

// The one call that turns an editing session and a chosen preset into a finished movie file:
// checks the preset against the machine, asks the renderer for the export, runs the guarded
// transcode, falls back once to a baked intermediate movie when a direct composition fails to
// transcode, and removes temporary media when it ends.
//
// Progress: (preparing, 0.02), the validator's warnings joined by blanks at 0.05 when there are
// any, (preparing, 0.08); then the direct composition at 0.18 and the guard's reports mapped into
// 0.22 + 0.76 × f; or a prepared file at 0.12 (0.42 when it is a baked temporary file) and the
// guard's reports mapped into 0.45 + 0.53 × f; the fallback at 0.24, 0.34, 0.52 and its guard's
// reports mapped into 0.56 + 0.42 × f; (completed, 1.0) last, once the file is in place. Every
// delivered fraction is the running maximum of the call, so it never goes down. Whenever no
// update has gone out for `quietBeforeRepeat` (the render plan being built, a bake, the first
// pictures of a transcode), the last stage and fraction are delivered again with an empty
// message, until "Export completed.", so each message is delivered once. Reports
// come on the calling thread, the transcoder's or the repeating thread "progress-beat", never
// under a lock of ours, and none after the call returned.
//
// The movie is written to "<destination>.partial-<UUID>" beside the destination and renamed over
// it only after the guard's checks passed: a failed or cancelled export leaves no file and an
// older destination intact.
//
// Keeps nothing between calls: calls may run at once on several threads.
class OneClickExporter {
 public:
  // Repeating after 0.35 s of quiet, checked every 0.1 s, keeps updates less than half a second apart.
  static constexpr std::chrono::milliseconds kQuietBeforeRepeat{350};

  OneClickExporter(std::shared_ptr<ExportReliabilityGuard> reliabilityGuard,
                   std::shared_ptr<EffectBakingRenderer> effectBaker,
                   std::shared_ptr<const CapabilityServicing> capabilityService, ExportPresetValidator presetValidator,
                   std::chrono::steady_clock::duration quietBeforeRepeat = kQuietBeforeRepeat);

  // Returns the written destination and the duration the guard measured. Throws
  // `OneClickExportError` unsupportedPreset with the validator's reason (before any report and
  // before the renderer is asked), the renderer's errors unchanged, the guard's last error, a
  // `FileError` when the finished file cannot be moved into place. A stop requested on `cancel`
  // ends the export with `ExportError` cancelled or a `CancellationError` and never falls back;
  // nor does a failure no road avoids (`failsEveryAttempt`: a destination that cannot be written,
  // a source its decoder refuses), whose error is thrown.
  ExportResult export_(const EditorSession& session, const std::filesystem::path& destination,
                       const ExportPreset& preset, const ExportProgressHandler& onProgress = {},
                       std::stop_token cancel = {});

 private:
  class ProgressForwarder;
  struct ProgressWindow;

  // One guarded transcode of `prepared` into `output`, its reports mapped into `window`.
  ExportResult transcodePreparedExport(const PreparedEffectExport& prepared, const std::filesystem::path& output,
                                       const ExportPreset& preset, ProgressWindow window, ProgressForwarder& progress,
                                       const char* initialMessage, const std::stop_token& cancel);

  std::shared_ptr<ExportReliabilityGuard> reliabilityGuard_;
  std::shared_ptr<EffectBakingRenderer> effectBaker_;
  std::shared_ptr<const CapabilityServicing> capabilityService_;
  ExportPresetValidator presetValidator_;
  std::chrono::steady_clock::duration quietBeforeRepeat_;
};

}  // namespace zividadaz
