#pragma once

#include <filesystem>
#include <memory>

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
