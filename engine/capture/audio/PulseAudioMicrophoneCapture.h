#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/capture/audio/MicrophoneCapturing.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz {

class PulseAudioMicrophoneRecording;

// Records the default PulseAudio source into an AAC file (mono, 48 kHz, 128 kbit/s) in a
// fragmented MPEG-4 container, so a process that dies keeps the sound up to its last fragment
// (about a second). A source that is the monitor of a sink is played sound, not a microphone, and
// is refused.
//
// Operations run one at a time (each holds the object's lock to its end). The recording itself
// runs on a worker thread of its own that owns the PulseAudio connection, the encoder and the
// file.
class PulseAudioMicrophoneCapture final : public MicrophoneCapturing {
 public:
  // `server`: nullopt records from the server the environment names.
  explicit PulseAudioMicrophoneCapture(std::filesystem::path outputFile,
                                       std::optional<std::string> server = std::nullopt);
  PulseAudioMicrophoneCapture(const PulseAudioMicrophoneCapture&) = delete;
  PulseAudioMicrophoneCapture& operator=(const PulseAudioMicrophoneCapture&) = delete;
  // Stops a recording still running; its file stays.
  ~PulseAudioMicrophoneCapture() override;

  // Fails with `alreadyStarted`; with the file system's error when an old file at the output
  // cannot be removed; with FFmpeg's error when the file cannot be created; with
  // `unableToStartRecording` when the server, its default source or the stream refuses. A failed
  // start leaves no file.
  void start() override;
  // Fails with `notStarted`, or `outputMissing` when the file is gone. The object is idle
  // afterwards in either case.
  std::filesystem::path stop() override;
  void cancel() noexcept override;
  void startAt(std::shared_ptr<const RecordingClockZero> zero) override;
  // The source the recording began with is the one recorded: when it goes away (unplugged,
  // unloaded) the recording goes on in silence, and this says from where.
  std::optional<double> soundEndedAt() const override;

  const std::filesystem::path& outputFile() const noexcept { return outputFile_; }

 private:
  const std::filesystem::path outputFile_;
  const std::optional<std::string> server_;
  const RecoverableFailureLog log_;
  mutable std::mutex lock_;
  std::shared_ptr<const RecordingClockZero> zero_;
  std::optional<double> soundEndedAt_;  // of the last stopped recording
  std::unique_ptr<PulseAudioMicrophoneRecording> recording_;  // present exactly while started
};

}  // namespace zividadaz
