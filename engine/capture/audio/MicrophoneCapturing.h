#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/capture/model/RecordingClockZero.h"

namespace zividadaz {

// A recorder of the default audio input into a file of its own, one recording at a time. Calls
// block until they are done; the screen stream capture makes them one after another.
class MicrophoneCapturing {
 public:
  virtual ~MicrophoneCapturing() = default;

  // Begins recording; returns once sound flows. Throws `MicrophoneCaptureError` or the error of
  // the file system or encoder, unchanged.
  virtual void start() = 0;
  // Ends the recording and returns the finished file.
  virtual std::filesystem::path stop() = 0;
  // Ends any recording and deletes its file. Never throws.
  virtual void cancel() noexcept = 0;
  // After a `stop`: where the file's sound ends, in seconds from its start, when the input went
  // away while recording (the file is silent from there to the stop); none when sound came to the
  // stop.
  virtual std::optional<double> soundEndedAt() const { return std::nullopt; }
  // Makes the next recording's file start at `zero`, the instant the movie beside it begins
  // (known only once that movie has its first sample): silence fills what came before the first
  // sound, and sound from before it is cut. Without it a file starts when its recording does.
  virtual void startAt(std::shared_ptr<const RecordingClockZero> zero) { (void)zero; }

 protected:
  MicrophoneCapturing() = default;
  MicrophoneCapturing(const MicrophoneCapturing&) = default;
  MicrophoneCapturing& operator=(const MicrophoneCapturing&) = default;
};

}  // namespace zividadaz
