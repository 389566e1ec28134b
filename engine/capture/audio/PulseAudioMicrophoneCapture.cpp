#include "engine/capture/audio/PulseAudioMicrophoneCapture.h"

#include <system_error>
#include <utility>

#include "engine/capture/model/CaptureOutputFile.h"
#include "engine/capture/audio/MicrophoneCaptureError.h"
#include "engine/capture/audio/PulseAudioMicrophoneRecording.h"

namespace zividadaz {
namespace {

bool fileExists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(file, error);
}

}  // namespace

PulseAudioMicrophoneCapture::PulseAudioMicrophoneCapture(std::filesystem::path outputFile,
                                                         std::optional<std::string> server)
    : outputFile_(std::move(outputFile)),
      server_(std::move(server)),
      log_(kitFailureLog("PulseAudioMicrophoneCapture")) {}

PulseAudioMicrophoneCapture::~PulseAudioMicrophoneCapture() {
  const std::lock_guard lock(lock_);
  if (recording_) recording_->finish();
}

void PulseAudioMicrophoneCapture::start() {
  const std::lock_guard lock(lock_);
  if (recording_) throw MicrophoneCaptureError(MicrophoneCaptureErrorCase::alreadyStarted);
  soundEndedAt_.reset();
  // An old file is replaced; failing to remove it is the file system's error, unchanged.
  if (std::filesystem::exists(outputFile_)) std::filesystem::remove(outputFile_);
  try {
    recording_ = std::make_unique<PulseAudioMicrophoneRecording>(outputFile_, server_, zero_);
  } catch (...) {
    // The recording creates its file before it reaches the server; a start that fails keeps none.
    removeCancelledCaptureOutput(outputFile_, log_);
    throw;
  }
}

std::optional<double> PulseAudioMicrophoneCapture::soundEndedAt() const {
  const std::lock_guard lock(lock_);
  return soundEndedAt_;
}

std::filesystem::path PulseAudioMicrophoneCapture::stop() {
  const std::lock_guard lock(lock_);
  if (!recording_) throw MicrophoneCaptureError(MicrophoneCaptureErrorCase::notStarted);
  const std::unique_ptr<PulseAudioMicrophoneRecording> recording = std::move(recording_);
  // Idle from here on, whatever follows. A recording that failed part-way keeps what it wrote:
  // the file is handed back and the failure logged, never deleted here.
  if (const std::exception_ptr error = recording->finish()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& failure) {
      log_.log("stop.finish", failure, {{"outputPath", outputFile_.string()}});
    } catch (...) {
      log_.log("stop.finish", "unknown error", {{"outputPath", outputFile_.string()}});
    }
  }
  soundEndedAt_ = recording->soundEndedAt();
  if (!fileExists(outputFile_)) throw MicrophoneCaptureError(MicrophoneCaptureErrorCase::outputMissing);
  return outputFile_;
}

void PulseAudioMicrophoneCapture::startAt(std::shared_ptr<const RecordingClockZero> zero) {
  const std::lock_guard lock(lock_);
  zero_ = std::move(zero);
}

void PulseAudioMicrophoneCapture::cancel() noexcept {
  const std::lock_guard lock(lock_);
  recording_.reset();
  removeCancelledCaptureOutput(outputFile_, log_);
}

}  // namespace zividadaz
