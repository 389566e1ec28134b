#include "engine/export/FFmpegMP4Exporter.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "engine/export/SourcePictureStream.h"
#include "engine/export/TranscodeOutputSettings.h"
#include "engine/media/MediaEncoder.h"
#include "engine/media/MovieMuxer.h"
#include "engine/media/Yuv420Converter.h"
#include "engine/render/audio/ExportAudioMix.h"
#include "engine/render/audio/ExportAudioMixer.h"
#include "engine/render/composition/ExportError.h"
#include "engine/render/composition/ExportVideoComposition.h"
#include "engine/support/errors/RecoverableFailure.h"
#include "engine/support/threads/ThreadName.h"
#include "engine/support/threads/UsableProcessors.h"

namespace zividadaz {
namespace {

constexpr double kOpenedProgress = 0.02;
constexpr double kLastFrameProgress = 0.99;
// About a second and a half of AAC packets.
constexpr std::size_t kAudioQueueDepth = 64;

// The sound of one transcode: mixed and encoded on the "exp-audio" thread, handed over packet by
// packet through a bounded queue. Destroying it stops and joins the thread.
class AudioPackets {
 public:
  AudioPackets(const ExportAudioMix& mix, const TranscodeAudioSettings& settings)
      : encoder_(media::MediaEncoder::aac({settings.sampleRateHz, settings.channels, settings.bitRate, true})),
        mixer_(mix, {settings.sampleRateHz, settings.channels}, std::max(encoder_.frameSize(), 1)),
        packets_(kAudioQueueDepth) {}
  AudioPackets(const AudioPackets&) = delete;
  AudioPackets& operator=(const AudioPackets&) = delete;
  ~AudioPackets() {
    worker_.request_stop();
    packets_.close();
    if (worker_.joinable()) worker_.join();
  }

  const AVCodecContext& context() const noexcept { return encoder_.context(); }

  void start() {
    worker_ = std::jthread([this](std::stop_token stop) {
      nameCurrentThread("exp-audio");
      run(stop);
    });
  }

  // The next packet in decoding order, null at the end; rethrows what stopped the thread.
  media::PacketPtr next(std::stop_token stop) {
    std::optional<media::PacketPtr> packet = packets_.pop(stop);
    if (packet) return std::move(*packet);
    if (stop.stop_requested()) return nullptr;
    if (worker_.joinable()) worker_.join();
    if (failure_) std::rethrow_exception(failure_);
    return nullptr;
  }

 private:
  void run(std::stop_token stop) {
    try {
      while (!stop.stop_requested()) {
        media::FramePtr block = mixer_.nextBlock();
        encoder_.send(block.get());
        if (!drain(stop) || !block) break;
      }
    } catch (...) {
      failure_ = std::current_exception();
    }
    packets_.close();
  }

  bool drain(const std::stop_token& stop) {
    for (;;) {
      media::PacketPtr packet(av_packet_alloc());
      if (!packet) throw media::FfmpegError("Allocating a packet", AVERROR(ENOMEM));
      if (!encoder_.receive(*packet)) return true;
      if (!packets_.push(std::move(packet), stop)) return false;
    }
  }

  media::MediaEncoder encoder_;
  ExportAudioMixer mixer_;
  BoundedQueue<media::PacketPtr> packets_;
  std::exception_ptr failure_;  // written before the queue closes
  std::jthread worker_;
};

const char* encoderProfile(ExportCodec codec, ExportVideoProfile profile) {
  if (codec == ExportCodec::hevc) return "main";
  switch (profile) {
    case ExportVideoProfile::h264Baseline: return "baseline";
    case ExportVideoProfile::h264Main: return "main";
    case ExportVideoProfile::h264High: return "high";
    case ExportVideoProfile::hevcMain: return "main";
  }
  return "high";
}

// What the pictures of one transcode are: their source, size, rate and count.
struct PicturePlan {
  std::unique_ptr<ExportVideoFrameStream> stream;
  int width = 0;  // the preset's or the composition's render size
  int height = 0;
  // What the encoder is opened at, whichever road the pictures take: 4:2:0 needs even sides, so
  // an odd side grows by one and the pictures repeat their last column or row there.
  int encodedWidth() const noexcept { return media::evenPictureSide(width); }
  int encodedHeight() const noexcept { return media::evenPictureSide(height); }
  int framesPerSecond = 1;
  double durationSeconds = 0;  // what progress is measured against
};

const RecoverableFailureLog& transcoderLog() {
  static const RecoverableFailureLog log = kitFailureLog("FFmpegMP4Exporter");
  return log;
}

// Whether a source read without a composition is centre-cropped and scaled to the preset's size.
// A track whose displayed size cannot be told is reshaped, which is right for any size. A track
// already at the size the encoder is opened with (an odd preset's bake, padded to even) is taken
// as it stands: rescaling it would only blur it. (Its tracks were read once, with the source: a
// source without video fails before this is asked.)
bool shouldApplyVideoComposition(const MediaComposition& composition, int width, int height) {
  const media::VideoTrackInfo& track = composition.source.videoTracks.front();
  const double sourceWidth = track.displayedWidth();
  const double sourceHeight = track.displayedHeight();
  if (!(std::isfinite(sourceWidth) && std::isfinite(sourceHeight) && sourceWidth > 0 && sourceHeight > 0)) {
    transcoderLog().log("shouldApplyVideoComposition.resolvedDisplaySize",
                        "The video track's displayed size is not a positive number.");
    return true;
  }
  if (sourceWidth == media::evenPictureSide(width) && sourceHeight == media::evenPictureSide(height)) return false;
  return requiresVideoComposition(sourceWidth, sourceHeight, width, height);
}

// The source's tracks, read once for the whole transcode. Without a video composition this is
// also where the composition decision loads the video tracks it needs, so a source that cannot
// be read is logged under that step before its error ends the export.
media::MediaSourceInfo probeSource(const ExportRequest& request) {
  try {
    return media::probeMediaSource(request.sourcePath);
  } catch (const std::exception& error) {
    if (!request.videoComposition) {
      transcoderLog().log("shouldApplyVideoComposition.loadVideoTracks", error,
                          {{"assetPath", request.sourcePath.string()}});
    }
    throw;
  }
}

PicturePlan planPictures(const ExportRequest& request, const MediaComposition& composition) {
  PicturePlan plan;
  if (request.videoComposition) {
    const ExportVideoComposition& video = *request.videoComposition;
    plan.width = video.renderWidth();
    plan.height = video.renderHeight();
    plan.framesPerSecond = std::max(video.framesPerSecond(), 1);
    plan.durationSeconds = static_cast<double>(video.frameCount()) / plan.framesPerSecond;
    plan.stream = video.start({AV_PIX_FMT_YUV420P});
    return plan;
  }
  const ExportResolution& size = request.preset.resolution;
  plan.width = static_cast<int>(size.width);
  plan.height = static_cast<int>(size.height);
  plan.framesPerSecond = outputFramesPerSecond(request.preset.fps);
  plan.durationSeconds = std::isfinite(composition.durationSeconds) ? std::max(composition.durationSeconds, 0.0) : 0;
  const bool reshape = shouldApplyVideoComposition(composition, plan.width, plan.height);
  plan.stream = std::make_unique<SourcePictureStream>(
      composition, plan.width, plan.height, plan.framesPerSecond,
      SourcePictureStream::frameCountFor(plan.durationSeconds, plan.framesPerSecond),
      reshape ? SourcePictureStream::Fit::centerCropAndScale : SourcePictureStream::Fit::asItStands);
  return plan;
}

// Encodes and writes one movie; every thread it started is joined when it is destroyed.
void transcode(const ExportRequest& request, const MediaComposition& composition,
               const TranscodeProgressHandler& onProgress, const std::stop_token& cancel) {
  const ExportPreset& preset = request.preset;

  std::optional<ExportAudioMix> ownMix;
  if (!request.audioMix) ownMix = makeAudioMix(composition, std::nullopt, {}, AudioMixState{}, composition.durationSeconds);
  const ExportAudioMix* mix = request.audioMix ? request.audioMix.get() : (ownMix ? &*ownMix : nullptr);
  std::unique_ptr<AudioPackets> audio;
  if (mix != nullptr) audio = std::make_unique<AudioPackets>(*mix, audioOutputSettings(preset.audio));

  PicturePlan pictures = planPictures(request, composition);
  const bool fast = preset.mode == ExportSpeedQualityMode::fastPreview;
  media::MediaEncoder video = media::MediaEncoder::bitRateVideo(
      videoEncoderSettings(preset, pictures.encodedWidth(), pictures.encodedHeight(), pictures.framesPerSecond));

  media::MovieMuxer muxer(request.destinationPath, preset.container == ExportContainer::mov ? "mov" : "mp4");
  const int videoStream = muxer.addStream(video.context(), 1);
  const int audioStream = audio ? muxer.addStream(audio->context(), audio->context().frame_size) : -1;
  media::Dictionary options;
  if (fast) options.set("movflags", "+faststart");
  muxer.start(options);

  std::stop_source job;
  ExportVideoFrameStream& stream = *pictures.stream;
  const std::stop_callback onCancel(cancel, [&] {
    job.request_stop();
    stream.cancel();
  });
  if (audio) audio->start();

  // A stop neither flushes the encoder nor finishes the file (no trailer, no faststart pass): what
  // was written is removed by the caller.
  const auto throwIfCancelled = [&] {
    if (cancel.stop_requested()) throw ExportError(ExportErrorCase::cancelled);
  };
  const AVRational audioTimeBase = audio ? audio->context().time_base : AVRational{1, 1};
  media::PacketPtr pendingAudio;
  bool audioEnded = audio == nullptr;
  // Writes the sound that starts before `dts` (ticks of `timeBase`), or all of it.
  const auto writeAudioBefore = [&](std::optional<std::int64_t> dts, AVRational timeBase) {
    while (!audioEnded) {
      throwIfCancelled();
      if (!pendingAudio) {
        pendingAudio = audio->next(job.get_token());
        throwIfCancelled();
        if (!pendingAudio) {
          audioEnded = true;
          return;
        }
      }
      if (dts && av_compare_ts(pendingAudio->dts, audioTimeBase, *dts, timeBase) > 0) return;
      muxer.write(*pendingAudio, audioStream);
      pendingAudio.reset();
    }
  };

  media::PacketPtr packet(av_packet_alloc());
  if (!packet) throw media::FfmpegError("Allocating a packet", AVERROR(ENOMEM));
  const AVRational videoTimeBase = video.context().time_base;
  // Half of each picture's share when it goes to the encoder, half when its packet is written:
  // the encoder holds a second or more of pictures (look-ahead, frame threads), so counting
  // written packets alone would leave the start of a long export silent, and counting pictures
  // alone the encoder's flush at its end.
  double sentSeconds = 0;
  double writtenSeconds = 0;
  const auto reportProgress = [&] {
    if (!onProgress || !(pictures.durationSeconds > 0) || cancel.stop_requested()) return;
    onProgress(std::clamp((sentSeconds + writtenSeconds) / (2 * pictures.durationSeconds), 0.0, kLastFrameProgress));
  };
  // A stop ends the writing at once: the packets the encoder still holds are dropped, not written.
  const auto writeVideoPackets = [&] {
    while (video.receive(*packet)) {
      throwIfCancelled();
      const std::int64_t pts = packet->pts;
      writeAudioBefore(packet->dts, videoTimeBase);
      muxer.write(*packet, videoStream);
      writtenSeconds = std::max(writtenSeconds, static_cast<double>(pts) * av_q2d(videoTimeBase));
      reportProgress();
    }
  };

  throwIfCancelled();
  while (media::FramePtr frame = stream.next()) {
    throwIfCancelled();
    frame->pict_type = AV_PICTURE_TYPE_NONE;
    const double frameSeconds = static_cast<double>(frame->pts) * av_q2d(videoTimeBase);
    video.send(frame.get());
    sentSeconds = std::max(sentSeconds, frameSeconds);
    reportProgress();
    writeVideoPackets();
  }
  throwIfCancelled();
  video.send(nullptr);
  writeVideoPackets();
  writeAudioBefore(std::nullopt, videoTimeBase);
  throwIfCancelled();
  muxer.finish();
}

}  // namespace

media::BitRateVideoEncoderSettings videoEncoderSettings(const ExportPreset& preset, int width, int height,
                                                       int framesPerSecond) {
  const TranscodeVideoSettings videoSettings = videoOutputSettings(preset);
  media::BitRateVideoEncoderSettings settings;
  settings.codec = videoSettings.codec == ExportCodec::hevc ? media::BitRateVideoEncoderSettings::Codec::hevc
                                                            : media::BitRateVideoEncoderSettings::Codec::h264;
  settings.width = width;
  settings.height = height;
  settings.timeBase = AVRational{1, framesPerSecond};
  settings.framesPerSecond = AVRational{framesPerSecond, 1};
  settings.averageBitRate = videoSettings.averageBitRate;
  settings.profile = encoderProfile(videoSettings.codec, videoSettings.profile);
  settings.preset = preset.mode == ExportSpeedQualityMode::fastPreview ? "veryfast" : "fast";
  settings.keyFrameInterval = videoSettings.maxKeyFrameInterval;
  settings.maxBFrames = 0;
  // One encoder thread per processor rather than the encoder's own choice of one and a half:
  // each thread holds frames of its own (a 1080p encoder 90 MB more on 8 processors), and the
  // render workers that feed it are busy on the same processors anyway.
  settings.threads = usableProcessors();
  return settings;
}

ExportResult FFmpegMP4Exporter::export_(const ExportRequest& request, const TranscodeProgressHandler& onProgress,
                                        std::stop_token cancel) {
  namespace fs = std::filesystem;
  const fs::path& destination = request.destinationPath;
  if (fs::exists(fs::symlink_status(destination))) fs::remove(destination);
  const auto report = [&](double fraction) {
    if (onProgress) onProgress(fraction);
  };

  // Reported before the source is read, so a source that cannot be read still shows the start.
  report(kOpenedProgress);
  const MediaComposition composition =
      request.sourceAsset ? request.sourceAsset->composition : MediaComposition::wholeSource(probeSource(request));
  if (composition.source.videoTracks.empty()) throw ExportError(ExportErrorCase::exportFailed);

  try {
    transcode(request, composition, onProgress, cancel);
    report(1.0);
    if (!fs::exists(destination)) throw ExportError(ExportErrorCase::exportFailed);
    const double seconds = media::probeMediaSource(destination).durationSeconds;
    if (!std::isfinite(seconds) || seconds < 0) throw ExportError(ExportErrorCase::corruptedDuration);
    return {destination, seconds};
  } catch (...) {
    // Whatever was written is no movie anyone asked for.
    std::error_code ignored;
    fs::remove(destination, ignored);
    throw;
  }
}

}  // namespace zividadaz
