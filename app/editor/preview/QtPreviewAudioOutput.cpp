#include "app/editor/preview/QtPreviewAudioOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zividadaz::app {
namespace {

// Sound the device holds ahead of what is heard: short, so a seek or an edit is heard soon.
constexpr double kSinkBufferSeconds = 0.08;
constexpr int kClockSampleMs = 5;
// Frames pulled per call at most; a larger request is served in several pulls.
constexpr std::size_t kPullChunkFrames = 4096;

std::int16_t int16Sample(float sample) {
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lrint(clamped * 32767.0f));
}

}  // namespace

QtPreviewAudioOutputError::QtPreviewAudioOutputError(const std::string& reason)
    : std::runtime_error("The preview's sound device could not be opened: " + reason) {}

// The sink reads the sound from here, on the sound thread: each read asks `pull` for as many whole
// frames as fit and fills what it did not write with silence, so the device, and with it the
// clock, never stalls.
class QtPreviewAudioOutput::PullDevice final : public QIODevice {
 public:
  PullDevice(Pull pull, int channels, bool floatSamples)
      : pull_(std::move(pull)),
        channels_(static_cast<std::size_t>(channels)),
        floatSamples_(floatSamples),
        scratch_(kPullChunkFrames * channels_) {}

  std::int64_t pulledFrames() const { return pulledFrames_; }
  qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + bytesPerFrame() * kPullChunkFrames; }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const auto frames = static_cast<std::size_t>(std::max<qint64>(maxSize, 0) / bytesPerFrame());
    std::size_t done = 0;
    while (done < frames) {
      const std::size_t chunk = std::min(frames - done, kPullChunkFrames);
      const std::size_t written = pull_ ? std::min(pull_(scratch_.data(), chunk), chunk) : 0;
      std::fill(scratch_.begin() + static_cast<std::ptrdiff_t>(written * channels_),
                scratch_.begin() + static_cast<std::ptrdiff_t>(chunk * channels_), 0.0f);
      char* out = data + static_cast<std::ptrdiff_t>(done) * bytesPerFrame();
      const std::size_t samples = chunk * channels_;
      if (floatSamples_) {
        std::memcpy(out, scratch_.data(), samples * sizeof(float));
      } else {
        for (std::size_t i = 0; i < samples; ++i) {
          const std::int16_t value = int16Sample(scratch_[i]);
          std::memcpy(out + i * sizeof(value), &value, sizeof(value));
        }
      }
      done += chunk;
    }
    pulledFrames_ += static_cast<std::int64_t>(done);
    return static_cast<qint64>(done) * bytesPerFrame();
  }
  qint64 writeData(const char* /*data*/, qint64 /*size*/) override { return -1; }

 private:
  qint64 bytesPerFrame() const {
    return static_cast<qint64>(channels_ * (floatSamples_ ? sizeof(float) : sizeof(std::int16_t)));
  }

  Pull pull_;
  std::size_t channels_;
  bool floatSamples_;
  std::vector<float> scratch_;
  std::int64_t pulledFrames_ = 0;
};

QtPreviewAudioOutput::QtPreviewAudioOutput(QAudioDevice device)
    : device_(std::move(device)), context_(std::make_unique<QObject>()) {
  thread_.setObjectName(QStringLiteral("preview-audio"));
  context_->moveToThread(&thread_);
  thread_.start();
}

QtPreviewAudioOutput::~QtPreviewAudioOutput() {
  stop();
  thread_.quit();
  thread_.wait();
  // Its thread has ended, so nothing runs on it any more.
  context_.reset();
}

void QtPreviewAudioOutput::start(int sampleRate, int channels, Pull pull) {
  if (sampleRate <= 0 || channels <= 0) {
    throw QtPreviewAudioOutputError("the sample rate and channel count must be positive");
  }
  stop();
  std::string error;
  QMetaObject::invokeMethod(
      context_.get(), [&] { open(sampleRate, channels, std::move(pull), error); }, Qt::BlockingQueuedConnection);
  if (!error.empty()) throw QtPreviewAudioOutputError(error);
}

void QtPreviewAudioOutput::stop() {
  if (!context_) return;
  QMetaObject::invokeMethod(context_.get(), [this] { close(); }, Qt::BlockingQueuedConnection);
}

std::int64_t QtPreviewAudioOutput::playedFrames() const {
  return playedFrames_.load();
}

void QtPreviewAudioOutput::open(int sampleRate, int channels, Pull pull, std::string& error) {
  const QAudioDevice device = device_.isNull() ? QMediaDevices::defaultAudioOutput() : device_;
  if (device.isNull()) {
    error = "there is no sound output";
    return;
  }
  QAudioFormat format;
  format.setSampleRate(sampleRate);
  format.setChannelCount(channels);
  format.setSampleFormat(QAudioFormat::Float);
  if (!device.isFormatSupported(format)) format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) {
    error = "the device takes neither float nor 16-bit samples at " + std::to_string(sampleRate) + " Hz with " +
            std::to_string(channels) + " channels";
    return;
  }
  const bool floatSamples = format.sampleFormat() == QAudioFormat::Float;
  pullDevice_ = std::make_unique<PullDevice>(std::move(pull), channels, floatSamples);
  pullDevice_->open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(device, format);
  sink_->setBufferSize(static_cast<qsizetype>(std::lround(kSinkBufferSeconds * sampleRate)) *
                       format.bytesPerFrame());
  sampleRate_ = sampleRate;
  playedFrames_.store(0);
  sink_->start(pullDevice_.get());
  if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
    error = "the sink did not start (Qt audio error " + std::to_string(static_cast<int>(sink_->error())) + ")";
    close();
    return;
  }
  floatSamples_.store(floatSamples);
  clockTimer_ = std::make_unique<QTimer>();
  clockTimer_->setTimerType(Qt::PreciseTimer);
  clockTimer_->setInterval(kClockSampleMs);
  QObject::connect(clockTimer_.get(), &QTimer::timeout, clockTimer_.get(), [this] { sampleClock(); });
  clockTimer_->start();
}

void QtPreviewAudioOutput::close() {
  clockTimer_.reset();
  if (sink_) {
    sink_->stop();
    sink_.reset();
  }
  // With the sink gone nothing reads the device any more: no pull after this.
  pullDevice_.reset();
  playedFrames_.store(0);
  floatSamples_.store(false);
  sampleRate_ = 0;
}

void QtPreviewAudioOutput::sampleClock() {
  if (!sink_ || !pullDevice_) return;
  const qint64 micros = sink_->processedUSecs();
  const auto processed = static_cast<std::int64_t>(static_cast<double>(micros) * sampleRate_ / 1'000'000.0);
  const std::int64_t bounded = std::min(processed, pullDevice_->pulledFrames());
  if (bounded > playedFrames_.load()) playedFrames_.store(bounded);
}

}  // namespace zividadaz::app
