#include "engine/export/ExportReliabilityGuard.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/media/FfmpegHandles.h"
#include "engine/media/MediaSourceInfo.h"
#include "engine/render/composition/ExportError.h"
#include "engine/render/composition/ExportSourceError.h"
#include "engine/support/errors/CancellationError.h"
#include "engine/support/storage/Files.h"

namespace zividadaz {
namespace {

constexpr double kMinimumDurationSeconds = 0.01;

std::string attemptText(int attempt, int total) { return std::to_string(attempt) + " of " + std::to_string(total); }

}  // namespace

bool isDestinationFailure(const std::exception& error) noexcept {
  int errorNumber = 0;
  if (const auto* file = dynamic_cast<const media::MovieFileError*>(&error)) errorNumber = file->errorNumber();
  if (const auto* file = dynamic_cast<const FileError*>(&error)) errorNumber = file->errorNumber();
  return errorNumber == EROFS || errorNumber == EACCES || errorNumber == ENOSPC || errorNumber == EDQUOT;
}

bool failsEveryAttempt(const std::exception& error) noexcept {
  if (const auto* source = dynamic_cast<const ExportSourceError*>(&error)) return source->damaged();
  return isDestinationFailure(error) || dynamic_cast<const media::DamagedMediaError*>(&error) != nullptr;
}

ExportReliabilityGuard::ExportReliabilityGuard(std::shared_ptr<MP4Exporting> exporter, int maxRetries,
                                               ExportOutputValidator validator)
    // T = maxRetries + 1 must stay an int.
    : exporter_(std::move(exporter)), maxRetries_(std::clamp(maxRetries, 0, INT_MAX - 1)), validator_(std::move(validator)) {}

ExportResult ExportReliabilityGuard::exportWithRetry(const ExportRequest& request,
                                                     const ExportReliabilityProgressHandler& onProgress,
                                                     std::stop_token cancel) {
  const int total = maxRetries_ + 1;
  const double slice = 1.0 / total;
  for (int attempt = 1;; ++attempt) {
    if (cancel.stop_requested()) throw CancellationError();
    const auto report = [&](ExportReliabilityPhase phase, double fraction, std::string message) {
      if (onProgress) onProgress(ExportReliabilityProgress::make(phase, fraction, attempt, total, std::move(message)));
    };
    const double start = (attempt - 1) * slice;
    report(ExportReliabilityPhase::attemptStarted, start, "Starting export attempt " + attemptText(attempt, total) + ".");
    try {
      const std::string transcoding = "Transcoding export attempt " + attemptText(attempt, total) + ".";
      const ExportResult result = exporter_->export_(
          request,
          [&](double fraction) {
            report(ExportReliabilityPhase::exporting, start + std::clamp(fraction, 0.0, 1.0) * slice, transcoding);
          },
          cancel);
      if (!std::isfinite(result.durationSeconds) || result.durationSeconds < 0) {
        throw ExportError(ExportErrorCase::corruptedDuration);
      }
      report(ExportReliabilityPhase::validating, std::min((attempt - 1 + 0.98) / total, 0.99),
             "Validating exported media.");
      if (validator_) validator_(result);
      report(ExportReliabilityPhase::completed, 1.0, "Export validation passed.");
      return result;
    } catch (const std::exception& error) {
      if (const auto* exportError = dynamic_cast<const ExportError*>(&error);
          exportError != nullptr && exportError->errorCase() == ExportErrorCase::cancelled) {
        throw ExportError(ExportErrorCase::cancelled);
      }
      if (dynamic_cast<const CancellationError*>(&error) != nullptr) throw CancellationError();
      if (failsEveryAttempt(error)) throw;
      // The description goes in as it stands: one ending in a full stop gives two in a row.
      report(ExportReliabilityPhase::retrying, std::min((attempt - 1 + 0.99) / total, 0.99),
             "Attempt " + std::to_string(attempt) + " failed: " + error.what() + ". Retrying.");
      if (attempt == total) throw;
    }
  }
}

void ExportReliabilityGuard::ffmpegDurationValidator(const ExportResult& result) {
  const double seconds = media::probeMediaSource(result.outputPath).durationSeconds;
  if (!(seconds > kMinimumDurationSeconds)) throw ExportError(ExportErrorCase::corruptedDuration);
}

}  // namespace zividadaz
