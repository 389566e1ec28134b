#include "tests/support/AvSyncProbe.h"

#include <pulse/pulseaudio.h>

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
#include "engine/desktop/PulseAudioConnection.h"
#include "engine/support/threads/ThreadName.h"
#include "tests/fakes/FakeCaptureRecorders.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TestX11Window.h"

namespace zividadaz::testing {
namespace {

constexpr int kRate = 48000;
constexpr std::int64_t kBurstSamples = kRate / 5;
constexpr float kAmplitude = 0.5f;
// A stream that has played this long has settled (see `BurstPlayer::Start::playing`).
constexpr std::int64_t kWarmUpSamples = kRate * 3 / 2;
// Silence written before a burst: time for the server to say when its first sample is heard.
constexpr std::int64_t kLeadSamples = kRate / 10;
constexpr auto kConnectTimeout = std::chrono::seconds(10);

std::int64_t steadyMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

struct BurstPlayer::Stream {
  BurstPlayer* player = nullptr;
  pa_stream* stream = nullptr;
  bool timingPending = false;
};

BurstPlayer::BurstPlayer(std::optional<std::string> server, std::string applicationName, double hz, Start start,
                         std::chrono::milliseconds buffered)
    : hz_(hz), start_(start), buffered_(buffered) {
  // A corked stream's first burst is known before it starts: everything before it is the lead.
  if (start_ == Start::corked) burstStart_ = kLeadSamples;
  worker_ = std::jthread([this, server = std::move(server), name = std::move(applicationName)](std::stop_token stop) {
    run(std::move(stop), server, name);
  });
}

BurstPlayer::~BurstPlayer() {
  worker_.request_stop();
  const std::lock_guard lock(lock_);
  if (loop_ != nullptr) pa_mainloop_wakeup(static_cast<pa_mainloop*>(loop_));
}

void BurstPlayer::fail(std::string error) {
  const std::lock_guard lock(lock_);
  if (error_.empty()) error_ = std::move(error);
  wake_.notify_all();
}

void BurstPlayer::run(std::stop_token stop, const std::optional<std::string>& server,
                      const std::string& applicationName) {
  nameCurrentThread("burst-player");
  try {
    desktop::PulseAudioConnection pulse(server, applicationName, kConnectTimeout);
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, kRate, 1};
    // Outlives the stream, whose callbacks it serves.
    Stream stream{this, nullptr};
    const desktop::PulseStreamPtr owned(pa_stream_new(pulse.context(), "burst", &format, nullptr));
    if (!owned) throw desktop::PulseAudioError("pa_stream_new", pa_context_errno(pulse.context()));
    stream.stream = owned.get();
    pa_stream_set_state_callback(
        stream.stream,
        [](pa_stream* s, void* user) {
          auto* self = static_cast<Stream*>(user);
          const pa_stream_state_t state = pa_stream_get_state(s);
          if (state == PA_STREAM_READY) {
            const std::lock_guard lock(self->player->lock_);
            self->player->connected_ = true;
            self->player->wake_.notify_all();
          } else if (!PA_STREAM_IS_GOOD(state)) {
            self->player->fail(std::string("stream: ") + pa_strerror(pa_context_errno(pa_stream_get_context(s))));
          }
        },
        &stream);
    pa_stream_set_write_callback(
        stream.stream, [](pa_stream*, std::size_t bytes, void* user) {
          auto* self = static_cast<Stream*>(user);
          self->player->fill(*self, bytes);
        },
        &stream);
    pa_stream_set_underflow_callback(
        stream.stream,
        [](pa_stream*, void* user) {
          auto* self = static_cast<Stream*>(user);
          const std::lock_guard lock(self->player->lock_);
          ++self->player->underflows_;
        },
        &stream);
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(kRate * buffered_.count() / 1000 * sizeof(float));
    attributes.minreq = static_cast<std::uint32_t>(kRate / 100 * sizeof(float));
    // Heard as soon as it is let go, and again as soon as sound comes after a wait.
    attributes.prebuf = attributes.minreq;
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    pa_stream_flags_t flags = PA_STREAM_ADJUST_LATENCY;
    if (start_ == Start::corked) flags = static_cast<pa_stream_flags_t>(flags | PA_STREAM_START_CORKED);
    if (pa_stream_connect_playback(stream.stream, nullptr, &attributes, flags, nullptr, nullptr) < 0) {
      throw desktop::PulseAudioError("pa_stream_connect_playback", pa_context_errno(pulse.context()));
    }
    {
      const std::lock_guard lock(lock_);
      loop_ = pulse.mainloop();
    }
    while (!stop.stop_requested()) {
      if (pa_mainloop_iterate(pulse.mainloop(), 1, nullptr) < 0) {
        throw desktop::PulseAudioError("pa_mainloop_iterate", pa_context_errno(pulse.context()));
      }
      const std::lock_guard lock(lock_);
      if (!connected_) continue;
      if (start_ == Start::corked && !uncorked_ && timingWanted_) {
        uncorked_ = true;
        const desktop::PulseOperationPtr uncork(pa_stream_cork(stream.stream, 0, nullptr, nullptr));
      }
      if (timingWanted_ && !stream.timingPending) {
        stream.timingPending = true;
        const desktop::PulseOperationPtr update(pa_stream_update_timing_info(
            stream.stream,
            [](pa_stream*, int success, void* user) {
              auto* self = static_cast<Stream*>(user);
              self->timingPending = false;
              if (success != 0) self->player->readTiming(*self);
            },
            &stream));
      }
    }
    const std::lock_guard lock(lock_);
    loop_ = nullptr;
  } catch (const std::exception& error) {
    {
      const std::lock_guard lock(lock_);
      loop_ = nullptr;
    }
    fail(error.what());
  }
}

void BurstPlayer::fill(Stream& stream, std::size_t bytes) {
  std::vector<float> samples(bytes / sizeof(float));
  {
    const std::lock_guard lock(lock_);
    for (float& sample : samples) {
      const std::int64_t index = written_++;
      const bool inBurst = burstStart_ && index >= *burstStart_ && index < *burstStart_ + kBurstSamples;
      if (toneOn_ || inBurst) {
        // A burst starts at the tone's zero crossing, so its first sample is where its sound begins.
        const std::int64_t phase = inBurst && !toneOn_ ? index - *burstStart_ : tonePhase_++;
        sample = kAmplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz_ * static_cast<double>(phase) / kRate));
      } else {
        sample = 0.0f;
        tonePhase_ = 0;
      }
    }
  }
  if (pa_stream_write(stream.stream, samples.data(), samples.size() * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE) <
      0) {
    fail(std::string("pa_stream_write: ") + pa_strerror(pa_context_errno(pa_stream_get_context(stream.stream))));
  }
}

void BurstPlayer::readTiming(Stream& stream) {
  const pa_timing_info* timing = pa_stream_get_timing_info(stream.stream);
  const std::lock_guard lock(lock_);
  if (!timingWanted_ || !timedSample_) return;
  // Only a report from a stream that is being heard says when its samples are.
  if (timing == nullptr || timing->read_index_corrupt != 0 || timing->read_index <= 0 || timing->playing == 0) return;
  timeval wallNow{};
  pa_gettimeofday(&wallNow);
  // The report's time is on the wall clock; only its age crosses over to the steady clock.
  const std::int64_t reportedAt = steadyMicroseconds() - (static_cast<std::int64_t>(pa_timeval_load(&wallNow)) -
                                                          static_cast<std::int64_t>(pa_timeval_load(&timing->timestamp)));
  // What the sink took from the stream by then, less what it still held: the sample then heard.
  const std::int64_t heardMicroseconds =
      timing->read_index / static_cast<std::int64_t>(sizeof(float)) * 1'000'000 / kRate -
      static_cast<std::int64_t>(timing->sink_usec);
  const std::int64_t onsetMicroseconds = reportedAt + *timedSample_ * 1'000'000 / kRate - heardMicroseconds;
  onset_ = std::chrono::steady_clock::time_point(std::chrono::microseconds(onsetMicroseconds));
  wake_.notify_all();
}

void BurstPlayer::waitUntilConnected() {
  std::unique_lock lock(lock_);
  wake_.wait(lock, [this] { return connected_ || !error_.empty(); });
  if (!error_.empty()) throw std::runtime_error("burst player: " + error_);
}

void BurstPlayer::askWhenHeard(std::int64_t sample) {
  timedSample_ = sample;
  onset_.reset();
  timingWanted_ = true;
  if (loop_ != nullptr) pa_mainloop_wakeup(static_cast<pa_mainloop*>(loop_));
}

std::chrono::steady_clock::time_point BurstPlayer::awaitHeard() {
  // The server's first reports of a stream that has just begun may come before the sink took
  // anything from it: ask again until one can say.
  while (true) {
    std::unique_lock lock(lock_);
    if (wake_.wait_for(lock, std::chrono::milliseconds(2), [this] { return onset_.has_value() || !error_.empty(); })) {
      if (!error_.empty()) throw std::runtime_error("burst player: " + error_);
      timingWanted_ = false;
      return *onset_;
    }
    if (loop_ != nullptr) pa_mainloop_wakeup(static_cast<pa_mainloop*>(loop_));
  }
}

BurstTiming BurstPlayer::burst(const std::function<void()>& atOnset) {
  BurstTiming timing;
  int underflowsBefore = 0;
  {
    std::unique_lock lock(lock_);
    wake_.wait(lock, [this] { return connected_ || !error_.empty(); });
    if (!error_.empty()) throw std::runtime_error("burst player: " + error_);
    if (start_ == Start::playing) {
      burstStart_ = std::max(written_, kWarmUpSamples) + kLeadSamples;
    } else if (uncorked_) {
      burstStart_ = written_ + kLeadSamples;
    }
    underflowsBefore = underflows_;
    askWhenHeard(*burstStart_);
  }
  timing.onset = awaitHeard();
  std::this_thread::sleep_until(timing.onset);
  atOnset();
  timing.atOnsetDone = std::chrono::steady_clock::now();
  std::this_thread::sleep_until(timing.onset + std::chrono::milliseconds(1000 * kBurstSamples / kRate + 50));
  const std::lock_guard lock(lock_);
  if (!error_.empty()) throw std::runtime_error("burst player: " + error_);
  if (underflows_ != underflowsBefore) {
    throw std::runtime_error("burst player: the sink ran dry around a burst, whose onset is then not known");
  }
  return timing;
}

std::chrono::steady_clock::time_point BurstPlayer::startTone() {
  {
    std::unique_lock lock(lock_);
    wake_.wait(lock, [this] { return connected_ || !error_.empty(); });
    if (!error_.empty()) throw std::runtime_error("burst player: " + error_);
    toneOn_ = true;
    // The next sample written is the tone's first.
    askWhenHeard(written_);
  }
  return awaitHeard();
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
                               const std::vector<double>& burstAfterSeconds, double topPx,
                               BurstPlayer::Start playerStart) {
  constexpr std::uint32_t kBlack = 0x000000;
  constexpr std::uint32_t kWhite = 0xffffff;
  TestX11Window window(Rect2D{1712, topPx, 160, 120}, kBlack);
  // A window manager may have put it elsewhere: the area recorded is where it shows.
  const Rect2D frame = window.placedFrame();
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

  // The sink plays nothing until the player begins, so its monitor starts idle. A paused player
  // is ready beforehand, so that its first burst comes when it is asked for; one that plays from
  // the start connects only once the capture runs.
  std::optional<BurstPlayer> player;
  const auto makePlayer = [&] { player.emplace(server, "zividadaz-burst", 1000.0, playerStart); };
  if (playerStart == BurstPlayer::Start::corked) {
    makePlayer();
    player->waitUntilConnected();
  }
  const auto started = std::chrono::steady_clock::now();
  capture.start(options, {});
  if (!player) makePlayer();
  std::vector<BurstTiming> bursts;
  for (const double at : burstAfterSeconds) {
    std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(at)));
    bursts.push_back(player->burst([&window] { window.setColour(kWhite); }));
    window.setColour(kBlack);
  }
  player.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const ScreenCaptureResult result = capture.stop({});

  AvSyncRecording recording;
  for (const BurstTiming& burst : bursts) {
    recording.burstStartSeconds.push_back(std::chrono::duration<double>(burst.onset - started).count());
    recording.flashDoneAfterMs.push_back(std::chrono::duration<double, std::milli>(burst.atOnsetDone - burst.onset).count());
  }
  recording.pictures = pictureOnsets(result.screenSourceURL);
  recording.systemSoundMs = onsetOffsetsMs(recording.pictures, soundOnsets(result.screenSourceURL));
  const auto microphone = result.optionalAudio.find(AudioTrackDescriptor::Kind::microphone);
  if (microphone != result.optionalAudio.end()) {
    recording.microphoneMs = onsetOffsetsMs(recording.pictures, soundOnsets(microphone->second));
  }
  return recording;
}

}  // namespace zividadaz::testing
