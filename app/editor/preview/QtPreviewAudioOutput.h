#pragma once

#include <QAudioDevice>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/audio/PreviewAudioOutput.h"

class QAudioSink;
class QObject;
class QTimer;

namespace zividadaz::app {

// The preview's sound device could not be opened. Message: "The preview's sound device could not
// be opened" followed by ": " and the reason.
class QtPreviewAudioOutputError : public std::runtime_error {
 public:
  explicit QtPreviewAudioOutputError(const std::string& reason);
};

// The preview's sound through Qt Multimedia: a `QAudioSink` in pull mode on a thread of its own
// ("preview-audio"), so the sound keeps flowing while the main thread is busy. Samples go out as
// 32-bit floats when the device takes them, else as 16-bit integers.
//
// The clock (`playedFrames`) is the sink's processed time, read on the sound thread every 5 ms:
// with PulseAudio that is the stream's playback time, which counts what has been heard rather
// than what has been handed over (the bytes pulled run ahead by the whole device buffer). It is
// kept monotonic and never ahead of the frames pulled.
//
// `start`, `stop` and the destructor are called from one thread other than the sound thread (the
// main thread); `playedFrames` from any thread. `pull` must not call back into this object.
class QtPreviewAudioOutput final : public render::PreviewAudioOutput {
 public:
  // The device is the system's default output unless one is given.
  explicit QtPreviewAudioOutput(QAudioDevice device = {});
  ~QtPreviewAudioOutput() override;
  QtPreviewAudioOutput(const QtPreviewAudioOutput&) = delete;
  QtPreviewAudioOutput& operator=(const QtPreviewAudioOutput&) = delete;

  void start(int sampleRate, int channels, Pull pull) override;
  void stop() override;
  std::int64_t playedFrames() const override;

  // Whether the running stream takes floats (false: 16-bit integers; also false when stopped).
  bool usesFloatSamples() const { return floatSamples_.load(); }

 private:
  class PullDevice;

  // Sound thread only.
  void open(int sampleRate, int channels, Pull pull, std::string& error);
  void close();
  void sampleClock();

  QAudioDevice device_;
  QThread thread_;
  std::unique_ptr<QObject> context_;  // lives on the sound thread; work is queued to it
  // Sound thread only.
  std::unique_ptr<PullDevice> pullDevice_;
  std::unique_ptr<QAudioSink> sink_;
  std::unique_ptr<QTimer> clockTimer_;
  int sampleRate_ = 0;
  std::atomic<std::int64_t> playedFrames_{0};
  std::atomic<bool> floatSamples_{false};
};

}  // namespace zividadaz::app
