#pragma once

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "app/editor/export/OneClickExporting.h"
#include "engine/render/composition/ExportError.h"

namespace zividadaz::testing {

// An exporter whose every export reports `fractions` (with the message "Exporting"), then a beat at
// `beatFraction` when set (stage and fraction only, no message, as the real exporter's beat),
// then, as scripted, waits for `release()` (a test may `report` further stages meanwhile) or for
// its cancel (which ends it as the real one does, with `ExportError` cancelled), throws `error`,
// or writes a small file at the destination and returns `durationSeconds`.
class FakeOneClickExporter final : public app::OneClickExporting {
 public:
  std::vector<double> fractions{0.25, 0.5};
  std::exception_ptr error;
  double durationSeconds = 2.5;
  bool holdUntilReleased = false;
  std::optional<double> beatFraction;

  ExportResult exportSession(const EditorSession&, const std::filesystem::path& destination, const ExportPreset&,
                             const ProgressHandler& onProgress, std::stop_token cancel) override {
    {
      const std::lock_guard guard(mutex_);
      destinations_.push_back(destination);
      progress_ = onProgress;
    }
    for (const double fraction : fractions) {
      if (onProgress) onProgress(ExportProgressUpdate::make(ExportProgressStage::transcoding, fraction, "Exporting"));
    }
    if (beatFraction && onProgress) onProgress(ExportProgressUpdate::make(ExportProgressStage::transcoding, *beatFraction, ""));
    if (holdUntilReleased) {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, cancel, [this] { return released_; });
    }
    if (cancel.stop_requested()) throw ExportError(ExportErrorCase::cancelled);
    if (error) std::rethrow_exception(error);
    std::ofstream(destination) << "movie";
    return ExportResult::make(destination, durationSeconds);
  }

  void release() {
    const std::lock_guard guard(mutex_);
    released_ = true;
    wake_.notify_all();
  }

  // Reports a stage of the export being held, as the real exporter does between its stages.
  void report(double fraction, const std::string& message) {
    ProgressHandler progress;
    {
      const std::lock_guard guard(mutex_);
      progress = progress_;
    }
    if (progress) progress(ExportProgressUpdate::make(ExportProgressStage::transcoding, fraction, message));
  }

  std::vector<std::filesystem::path> destinations() {
    const std::lock_guard guard(mutex_);
    return destinations_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable_any wake_;
  bool released_ = false;
  std::vector<std::filesystem::path> destinations_;
  ProgressHandler progress_;
};

}  // namespace zividadaz::testing
