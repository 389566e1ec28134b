#include "tests/support/AvSyncProbe.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "engine/capture/audio/PulseAudioMicrophoneCapture.h"
#include "engine/capture/stream/X11ScreenCapturePermissionProvider.h"
#include "engine/capture/stream/XcbScreenStream.h"
#include "engine/capture/stream/XcbStreamCapture.h"
#include "engine/support/threads/ThreadName.h"
#include "tests/fakes/FakeCaptureRecorders.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TestX11Window.h"

namespace zividadaz::testing {
namespace {

constexpr int kRate = 48000;
constexpr int kChunk = kRate / 100;  // 10 ms
constexpr int kBurstSamples = kRate / 5;
constexpr float kAmplitude = 0.5f;
constexpr int kWarmUpChunks = 150;

struct SimpleDeleter {
  void operator()(pa_simple* simple) const noexcept { pa_simple_free(simple); }
};

}  // namespace

BurstPlayer::BurstPlayer(std::optional<std::string> server, std::string applicationName, double hz) : hz_(hz) {
  worker_ = std::jthread([this, server = std::move(server), name = std::move(applicationName)](std::stop_token stop) {
    run(std::move(stop), server, name);
  });
}

BurstPlayer::~BurstPlayer() {
  worker_.request_stop();
  wake_.notify_all();
}

void BurstPlayer::run(std::stop_token stop, std::optional<std::string> server, std::string applicationName) {
  nameCurrentThread("burst-player");
  const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, kRate, 1};
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.tlength = static_cast<std::uint32_t>(2 * kChunk * sizeof(float));
  attributes.prebuf = static_cast<std::uint32_t>(-1);
  attributes.minreq = static_cast<std::uint32_t>(kChunk * sizeof(float));
  attributes.fragsize = static_cast<std::uint32_t>(-1);
  int error = 0;
  std::unique_ptr<pa_simple, SimpleDeleter> simple(pa_simple_new(server ? server->c_str() : nullptr,
                                                                 applicationName.c_str(), PA_STREAM_PLAYBACK, nullptr,
                                                                 "burst", &format, nullptr, &attributes, &error));
  if (!simple) {
    const std::lock_guard lock(lock_);
    error_ = pa_strerror(error);
    wake_.notify_all();
    return;
  }
  std::vector<float> chunk(kChunk);
  std::int64_t phase = 0;
  // The server's latency of a stream that has just begun does not yet say when a sample is
  // heard (it can be off by half a second): bursts wait until the stream has played a while.
  int warmUpChunks = kWarmUpChunks;
  while (!stop.stop_requested()) {
    bool tone = false;
    {
      const std::lock_guard lock(lock_);
      if (warmUpChunks > 0) {
        --warmUpChunks;
      } else if (burstRequested_) {
        burstRequested_ = false;
        // The sample written next is heard after everything already written: the latency.
        const pa_usec_t latency = pa_simple_get_latency(simple.get(), &error);
        onset_ = std::chrono::steady_clock::now() + std::chrono::microseconds(latency);
        burstSamplesLeft_ = kBurstSamples;
        wake_.notify_all();
      }
      tone = toneOn_ || burstSamplesLeft_ > 0;
      if (burstSamplesLeft_ > 0) burstSamplesLeft_ = std::max(0, burstSamplesLeft_ - kChunk);
    }
    for (int i = 0; i < kChunk; ++i, ++phase) {
      chunk[static_cast<std::size_t>(i)] =
          tone ? kAmplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz_ * static_cast<double>(phase) / kRate))
               : 0.0f;
    }
    if (!tone) phase = 0;
    if (pa_simple_write(simple.get(), chunk.data(), chunk.size() * sizeof(float), &error) < 0) {
      const std::lock_guard lock(lock_);
      error_ = pa_strerror(error);
      wake_.notify_all();
      return;
    }
  }
}

void BurstPlayer::burst(const std::function<void()>& atOnset) {
  std::chrono::steady_clock::time_point onset;
  {
    std::unique_lock lock(lock_);
    onset_.reset();
    burstRequested_ = true;
    wake_.wait(lock, [this] { return onset_.has_value() || !error_.empty(); });
    if (!error_.empty()) throw std::runtime_error("burst player: " + error_);
    onset = *onset_;
  }
  std::this_thread::sleep_until(onset);
  atOnset();
  std::this_thread::sleep_until(onset + std::chrono::milliseconds(1000 * kBurstSamples / kRate + 50));
}

void BurstPlayer::startTone() {
  const std::lock_guard lock(lock_);
  toneOn_ = true;
}

void BurstPlayer::stopTone() {
  const std::lock_guard lock(lock_);
  toneOn_ = false;
}

std::vector<PictureOnset> pictureOnsets(const std::filesystem::path& movie) {
  const ProcessOutput probe = runProcess({"ffprobe", "-v", "error", "-f", "lavfi", "-i",
                                          "movie=" + movie.string() + ",signalstats", "-show_entries",
                                          "frame=pts_time:frame_tags=lavfi.signalstats.YAVG", "-of", "csv=p=0"});
  struct Frame {
    double seconds;
    double luma;
  };
  std::vector<Frame> frames;
  std::istringstream lines(probe.standardOutput);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    frames.push_back({std::stod(line.substr(0, comma)), std::stod(line.substr(line.rfind(',') + 1))});
  }
  std::vector<PictureOnset> onsets;
  constexpr double kBrightLuma = 128;
  // A first frame that is already bright is no change.
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const Frame& dark = frames[i - 1];
    const Frame& bright = frames[i];
    if (dark.luma > kBrightLuma || bright.luma <= kBrightLuma) continue;
    // The levels the picture changed between: before the last dark frame, if it was caught
    // part-way itself, and after the first bright one, if that was.
    const double darkLevel = std::min(dark.luma, i >= 2 ? frames[i - 2].luma : dark.luma);
    const double brightLevel = std::max(bright.luma, i + 1 < frames.size() ? frames[i + 1].luma : bright.luma);
    const double halfWay = (darkLevel + brightLevel) / 2;
    const double along = std::clamp((halfWay - dark.luma) / (bright.luma - dark.luma), 0.0, 1.0);
    onsets.push_back(PictureOnset{dark.seconds, bright.seconds, dark.seconds + along * (bright.seconds - dark.seconds)});
  }
  return onsets;
}

std::vector<float> decodedSound(const std::filesystem::path& file) {
  const ProcessOutput decoded = runProcess({"ffmpeg", "-nostdin", "-v", "error", "-i", file.string(), "-map", "0:a:0",
                                            "-ac", "1", "-ar", "48000", "-f", "f32le", "-"});
  std::vector<float> samples(decoded.standardOutput.size() / sizeof(float));
  std::memcpy(samples.data(), decoded.standardOutput.data(), samples.size() * sizeof(float));
  return samples;
}

std::vector<double> soundOnsets(const std::filesystem::path& file) {
  const std::vector<float> samples = decodedSound(file);
  const std::size_t count = samples.size();
  std::vector<double> onsets;
  int quiet = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float level = std::fabs(samples[i]);
    if (level >= 0.05f && quiet >= kRate / 10) onsets.push_back(static_cast<double>(i) / kRate);
    quiet = level < 0.05f ? quiet + 1 : 0;
  }
  return onsets;
}

std::vector<std::optional<double>> onsetOffsetsMs(const std::vector<PictureOnset>& pictures,
                                                  const std::vector<double>& sounds) {
  std::vector<std::optional<double>> offsets;
  for (const PictureOnset& picture : pictures) {
    std::optional<double> nearest;
    for (const double sound : sounds) {
      const double offset = (picture.flash - sound) * 1000.0;
      if (std::fabs(offset) <= 500 && (!nearest || std::fabs(offset) < std::fabs(*nearest))) nearest = offset;
    }
    offsets.push_back(nearest);
  }
  return offsets;
}

AvSyncRecording recordAvBursts(const std::string& server, const std::filesystem::path& folder,
                               const std::vector<double>& burstAfterSeconds, double topPx) {
  constexpr std::uint32_t kBlack = 0x000000;
  constexpr std::uint32_t kWhite = 0xffffff;
  const Rect2D frame{1712, topPx, 160, 120};
  TestX11Window window(frame, kBlack);
  auto granted = std::make_shared<FakePermission>(true);
  XcbStreamCapture capture(
      std::make_shared<X11ScreenCapturePermissionProvider>(), granted, granted,
      [server](const std::filesystem::path& file) -> std::unique_ptr<MicrophoneCapturing> {
        return std::make_unique<PulseAudioMicrophoneCapture>(file, server);
      },
      [](const std::filesystem::path&) -> std::unique_ptr<CameraCapturing> { return nullptr; }, folder,
      XcbStreamCapture::displayContentSource(), XcbScreenStream::factory(std::nullopt, server));
  CaptureOptions options;
  // The window's area in global points, y up from the display's bottom.
  options.target = RecordingTarget::area("main", {frame.x, 1080 - frame.y - frame.height, frame.width, frame.height});
  options.mappingContext = CaptureCoordinateMappingContext{std::nullopt, 1080.0};
  options.audio.includeSystemAudio = true;
  options.audio.includeMicrophone = true;
  // The bursts come from this process: no application is left out of the system sound.
  options.applicationExclusionRule = {};

  // The sink plays nothing until the player begins, so its monitor starts idle.
  capture.start(options, {});
  const auto started = std::chrono::steady_clock::now();
  {
    BurstPlayer player(server);
    for (const double at : burstAfterSeconds) {
      std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(at)));
      player.burst([&window] { window.setColour(kWhite); });
      window.setColour(kBlack);
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const ScreenCaptureResult result = capture.stop({});

  AvSyncRecording recording;
  recording.pictures = pictureOnsets(result.screenSourceURL);
  recording.systemSoundMs = onsetOffsetsMs(recording.pictures, soundOnsets(result.screenSourceURL));
  const auto microphone = result.optionalAudio.find(AudioTrackDescriptor::Kind::microphone);
  if (microphone != result.optionalAudio.end()) {
    recording.microphoneMs = onsetOffsetsMs(recording.pictures, soundOnsets(microphone->second));
  }
  return recording;
}

}  // namespace zividadaz::testing
