#include "engine/export/OneClickExporter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/export/OneClickExportError.h"
#include "engine/export/PartialExportFile.h"
#include "engine/export/ProgressHeartbeat.h"
#include "engine/media/PictureMemory.h"
#include "engine/render/composition/ExportError.h"
#include "engine/support/errors/CancellationError.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz {
namespace {

// The windows of the guard's progress on each path; each ends at 0.98, leaving the last step to
// "Export completed.".
constexpr double kDirectBase = 0.22;
constexpr double kDirectSpan = 0.76;
constexpr double kPreparedFileBase = 0.45;
constexpr double kPreparedFileSpan = 0.53;
constexpr double kFallbackBase = 0.56;
constexpr double kFallbackSpan = 0.42;

const RecoverableFailureLog& exporterLog() {
  static const RecoverableFailureLog log = kitFailureLog("OneClickExporter");
  return log;
}

ExportProgressStage stageOf(ExportReliabilityPhase phase) {
  switch (phase) {
    case ExportReliabilityPhase::attemptStarted:
    case ExportReliabilityPhase::exporting: return ExportProgressStage::transcoding;
    case ExportReliabilityPhase::validating: return ExportProgressStage::validating;
    case ExportReliabilityPhase::retrying: return ExportProgressStage::retrying;
    case ExportReliabilityPhase::completed: return ExportProgressStage::completed;
  }
  return ExportProgressStage::transcoding;
}

// Removes a temporary file the export owns. A failure, a file that is already gone included, is
// only logged: the export's outcome stands.
void cleanupTemporaryMedia(const std::optional<std::filesystem::path>& media) noexcept {
  if (!media) return;
  try {
    std::error_code error;
    if (!std::filesystem::remove(*media, error) && !error) {
      error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (error) exporterLog().log("export.cleanupTemporaryBake", error.message(), {{"mediaPath", media->string()}});
  } catch (...) {
    // Logging itself failed (no memory): nothing more can be done for a file left behind.
  }
}

// Owns one temporary file of the call from the moment it is named until the call leaves its
// scope, whichever way it leaves.
class TemporaryMedia {
 public:
  explicit TemporaryMedia(std::optional<std::filesystem::path> media) : media_(std::move(media)) {}
  TemporaryMedia(const TemporaryMedia&) = delete;
  TemporaryMedia& operator=(const TemporaryMedia&) = delete;
  ~TemporaryMedia() { cleanupTemporaryMedia(media_); }

 private:
  std::optional<std::filesystem::path> media_;
};

bool isCancellation(const std::exception& error) {
  if (const auto* exportError = dynamic_cast<const ExportError*>(&error)) {
    return exportError->errorCase() == ExportErrorCase::cancelled;
  }
  return dynamic_cast<const CancellationError*>(&error) != nullptr;
}

std::string joinedWarnings(const std::vector<std::string>& warnings) {
  std::string joined;
  for (const std::string& warning : warnings) {
    if (!joined.empty()) joined += ' ';
    joined += warning;
  }
  return joined;
}

}  // namespace

// Where the guard's fraction f lands in the whole export: base + span × f.
struct OneClickExporter::ProgressWindow {
  double base;
  double span;
};

// Hands the call's updates to the caller's callback with the running maximum of the fractions.
// Reports may come from several threads at once; the callback runs outside the lock. When no
// update has gone out for `quiet`, `repeatIfQuiet` delivers the last stage and fraction again
// without a message, so each message reaches the caller once; a report waits for a repeat being
// delivered, so the caller never sees a repeat after a newer update.
class OneClickExporter::ProgressForwarder {
 public:
  using Clock = std::chrono::steady_clock;

  ProgressForwarder(const ExportProgressHandler& callback, Clock::duration quiet)
      : callback_(callback), quiet_(quiet), lastDelivered_(Clock::now()) {}

  void report(ExportProgressStage stage, double fraction, std::string_view message) {
    if (!callback_) return;
    ExportProgressUpdate update;
    {
      std::unique_lock lock(mutex_);
      repeated_.wait(lock, [&] { return !repeating_; });
      // A fraction that is no number leaves the maximum as it was.
      if (fraction > lastFraction_) lastFraction_ = fraction;
      lastStage_ = stage;
      lastDelivered_ = Clock::now();
      finished_ = finished_ || stage == ExportProgressStage::completed;
      update = ExportProgressUpdate::make(stage, lastFraction_, std::string(message));
    }
    callback_(update);
  }

  // Delivers the last update again when none went out for the quiet time and the export has not
  // completed. Called on the heartbeat's thread.
  void repeatIfQuiet() {
    ExportProgressUpdate update;
    {
      const std::lock_guard lock(mutex_);
      const Clock::time_point now = Clock::now();
      if (!callback_ || finished_ || now - lastDelivered_ < quiet_) return;
      repeating_ = true;
      lastDelivered_ = now;
      update = ExportProgressUpdate::make(lastStage_, lastFraction_, {});
    }
    try {
      callback_(update);
    } catch (...) {
      repeatDelivered();
      throw;
    }
    repeatDelivered();
  }

 private:
  void repeatDelivered() {
    {
      const std::lock_guard lock(mutex_);
      repeating_ = false;
    }
    repeated_.notify_all();
  }

  const ExportProgressHandler& callback_;
  const Clock::duration quiet_;
  std::mutex mutex_;
  std::condition_variable repeated_;  // a repeat has been delivered
  double lastFraction_ = 0;
  ExportProgressStage lastStage_ = ExportProgressStage::preparing;
  Clock::time_point lastDelivered_;
  bool repeating_ = false;
  bool finished_ = false;
};

OneClickExporter::OneClickExporter(std::shared_ptr<ExportReliabilityGuard> reliabilityGuard,
                                   std::shared_ptr<EffectBakingRenderer> effectBaker,
                                   std::shared_ptr<const CapabilityServicing> capabilityService,
                                   ExportPresetValidator presetValidator,
                                   std::chrono::steady_clock::duration quietBeforeRepeat)
    : reliabilityGuard_(std::move(reliabilityGuard)),
      effectBaker_(std::move(effectBaker)),
      capabilityService_(std::move(capabilityService)),
      presetValidator_(presetValidator),
      quietBeforeRepeat_(quietBeforeRepeat) {}

ExportResult OneClickExporter::export_(const EditorSession& session, const std::filesystem::path& destination,
                                       const ExportPreset& preset, const ExportProgressHandler& onProgress,
                                       std::stop_token cancel) {
  // Goes last, on every way out: the pictures of the export are all free by then.
  const media::PictureMemoryScope pictureMemory;
  using Stage = ExportProgressStage;
  const ExportPresetValidationResult validation =
      presetValidator_.validate(preset, capabilityService_->exportCapabilities());
  if (validation.blockedReason) throw OneClickExportError::unsupportedPreset(*validation.blockedReason);
  const ExportPreset& resolved = validation.resolvedPreset;

  ProgressForwarder progress(onProgress, quietBeforeRepeat_);
  progress.report(Stage::preparing, 0.02, "Preparing export pipeline.");
  // Joined before `progress` goes, on every way out of the call.
  std::optional<ProgressHeartbeat> heartbeat;
  if (onProgress) heartbeat.emplace(ProgressHeartbeat::kPeriod, [&progress] { progress.repeatIfQuiet(); });
  if (onProgress && !validation.warnings.empty()) {
    progress.report(Stage::preparing, 0.05, joinedWarnings(validation.warnings));
  }
  progress.report(Stage::preparing, 0.08, "Preparing effects for export.");

  const PreparedEffectExport prepared = effectBaker_->prepareExport(session, resolved, cancel);
  // Declared before anything the fallback owns, so it goes last.
  const TemporaryMedia preparedMedia(prepared.temporaryMediaURL);
  // Every transcode of the call writes here; only a checked result takes the destination's place.
  PartialExportFile output(destination);
  const auto finish = [&](const ExportResult& checked) {
    output.commit();
    progress.report(Stage::completed, 1.0, "Export completed.");
    return ExportResult{destination, checked.durationSeconds};
  };

  if (!prepared.usesDirectComposition()) {
    if (prepared.temporaryMediaURL) {
      progress.report(Stage::baking, 0.42, "Effects baked successfully.");
    } else {
      progress.report(Stage::preparing, 0.12, "Source media is ready for export.");
    }
    return finish(transcodePreparedExport(prepared, output.path(), resolved, {kPreparedFileBase, kPreparedFileSpan},
                                          progress, "Starting MP4 transcoding.", cancel));
  }

  progress.report(Stage::preparing, 0.18, "Direct effect composition ready.");
  std::optional<ExportResult> direct;
  try {
    direct = transcodePreparedExport(prepared, output.path(), resolved, {kDirectBase, kDirectSpan}, progress,
                                     "Starting direct MP4 export.", cancel);
  } catch (const std::exception& error) {
    if (isCancellation(error)) throw;
    // A destination that cannot be written, or a source its decoder refuses, fails the bake or
    // its transcode alike: say so now.
    if (failsEveryAttempt(error)) throw;
    // A transcode that failed while the caller gave up is a cancelled export, never a reason to bake.
    if (cancel.stop_requested()) throw CancellationError();
    exporterLog().log("export.directCompositionFallback", error, {{"sourcePath", prepared.sourceURL.string()}});
  }
  if (direct) return finish(*direct);

  progress.report(Stage::retrying, 0.24, "Direct export path failed. Retrying with loss-resistant intermediate.");
  const EffectBakeResult baked = effectBaker_->bake(session, resolved, cancel);
  const TemporaryMedia bakedMedia(baked.isTemporary ? std::optional(baked.mediaURL) : std::nullopt);
  progress.report(Stage::baking, 0.34, "Baking camera, framing, cursor, and motion blur effects.");
  progress.report(Stage::baking, 0.52, "Effects baked successfully.");

  PreparedEffectExport fallback;
  fallback.sourceURL = baked.mediaURL;
  if (baked.isTemporary) fallback.temporaryMediaURL = baked.mediaURL;
  return finish(transcodePreparedExport(fallback, output.path(), resolved, {kFallbackBase, kFallbackSpan}, progress,
                                        "Starting MP4 transcoding.", cancel));
}

ExportResult OneClickExporter::transcodePreparedExport(const PreparedEffectExport& prepared,
                                                       const std::filesystem::path& output,
                                                       const ExportPreset& preset, ProgressWindow window,
                                                       ProgressForwarder& progress, const char* initialMessage,
                                                       const std::stop_token& cancel) {
  ExportRequest request;
  request.sourcePath = prepared.sourceURL;
  request.sourceAsset = prepared.sourceAsset;
  request.destinationPath = output;
  request.preset = preset;
  request.videoComposition = prepared.videoComposition;
  request.audioMix = prepared.audioMix;

  progress.report(ExportProgressStage::transcoding, window.base, initialMessage);
  return reliabilityGuard_->exportWithRetry(
      request,
      [&](const ExportReliabilityProgress& report) {
        const double fraction = window.base + window.span * report.fractionCompleted;
        progress.report(stageOf(report.phase), std::isnan(fraction) ? fraction : std::clamp(fraction, 0.0, 1.0),
                        report.message);
      },
      cancel);
}

}  // namespace zividadaz
