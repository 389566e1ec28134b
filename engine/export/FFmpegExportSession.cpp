#include "engine/export/FFmpegExportSession.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include "engine/media/AudioFormat.h"
#include "engine/media/MediaEncoder.h"
#include "engine/media/MovieMuxer.h"
#include "engine/render/audio/ExportAudioMixer.h"
#include "engine/render/composition/ExportError.h"
#include "engine/support/threads/ThreadName.h"

namespace zividadaz {
namespace {

constexpr media::AudioFormat kAudioFormat{48000, 2};

bool encoderAvailable(const char* name) { return avcodec_find_encoder_by_name(name) != nullptr; }

// Planar float samples as interleaved 16-bit ones, clipped to ±1, into `target` (reused).
void interleaveToS16(const AVFrame& block, AVFrame& target) {
  if (target.nb_samples < block.nb_samples || target.format != AV_SAMPLE_FMT_S16) {
    av_frame_unref(&target);
    target.format = AV_SAMPLE_FMT_S16;
    target.nb_samples = block.nb_samples;
    media::checkFfmpeg(av_channel_layout_copy(&target.ch_layout, &block.ch_layout), "av_channel_layout_copy");
    target.sample_rate = block.sample_rate;
    media::checkFfmpeg(av_frame_get_buffer(&target, 0), "av_frame_get_buffer");
  }
  media::checkFfmpeg(av_frame_make_writable(&target), "av_frame_make_writable");
  target.nb_samples = block.nb_samples;
  target.pts = block.pts;
  const int channels = block.ch_layout.nb_channels;
  auto* out = reinterpret_cast<std::int16_t*>(target.data[0]);
  for (int i = 0; i < block.nb_samples; ++i) {
    for (int c = 0; c < channels; ++c) {
      const float sample = reinterpret_cast<const float*>(block.extended_data[c])[i];
      out[i * channels + c] = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
    }
  }
}

// Hands every packet the encoder has ready to the muxer.
void drain(media::MediaEncoder& encoder, media::MovieMuxer& muxer, int stream, AVPacket& packet) {
  while (encoder.receive(packet)) muxer.write(packet, stream);
}

}  // namespace

FFmpegExportSession::FFmpegExportSession(std::shared_ptr<const ExportSourceAsset> asset, ExportSessionPreset preset)
    : asset_(std::move(asset)), preset_(preset) {
  const bool available = preset == ExportSessionPreset::proRes422LPCM
                             ? encoderAvailable("prores_ks") && encoderAvailable("pcm_s16le")
                             : encoderAvailable("libx264") && encoderAvailable("aac");
  if (!available || !asset_) throw ExportError(ExportErrorCase::unableToCreateSession);
}

FFmpegExportSession::~FFmpegExportSession() {
  cancelExport();
  worker_ = {};  // joins
}

void FFmpegExportSession::exportAsynchronously(std::function<void()> completion) {
  if (status_.load() != AsyncExportStatus::unknown) {
    status_ = AsyncExportStatus::failed;
    if (completion) completion();
    return;
  }
  completion_ = std::move(completion);
  status_ = AsyncExportStatus::waiting;
  worker_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

void FFmpegExportSession::cancelExport() noexcept { worker_.request_stop(); }

std::exception_ptr FFmpegExportSession::error() const {
  const std::lock_guard lock(mutex_);
  return error_;
}

void FFmpegExportSession::run(std::stop_token stop) {
  nameCurrentThread("export-session");
  AsyncExportStatus finalStatus = AsyncExportStatus::completed;
  try {
    if (!composition_ || outputURL_.empty()) throw ExportError(ExportErrorCase::exportFailed);
    status_ = AsyncExportStatus::exporting;
    const bool proRes = preset_ == ExportSessionPreset::proRes422LPCM;
    const int fps = std::max(composition_->framesPerSecond(), 1);
    const int width = std::max(2, composition_->renderWidth() + (composition_->renderWidth() & 1));
    const int height = std::max(2, composition_->renderHeight() + (composition_->renderHeight() & 1));
    media::MediaEncoder video = [&] {
      if (proRes) return media::MediaEncoder::proRes({width, height, AVRational{1, fps}, AVRational{fps, 1}, 0});
      media::H264EncoderSettings settings;
      settings.width = width;
      settings.height = height;
      settings.timeBase = AVRational{1, fps};
      settings.framesPerSecond = AVRational{fps, 1};
      settings.preset = "medium";
      settings.constantRateFactor = 23;
      return media::MediaEncoder::h264(settings);
    }();
    std::optional<ExportAudioMixer> mixer;
    std::optional<media::MediaEncoder> audio;
    if (audioMix_) {
      mixer.emplace(*audioMix_, kAudioFormat);
      audio.emplace(proRes ? media::MediaEncoder::pcm16({kAudioFormat.sampleRate, kAudioFormat.channels})
                           : media::MediaEncoder::aac({kAudioFormat.sampleRate, kAudioFormat.channels}));
    }

    media::MovieMuxer muxer(outputURL_, formatName_);
    const int videoStream = muxer.addStream(video.context(), 1);
    const int audioStream = audio ? muxer.addStream(audio->context()) : -1;
    media::Dictionary options;
    if (optimizeForNetworkUse_) options.set("movflags", "+faststart");
    muxer.start(options);

    ExportFramePassOptions passOptions;
    passOptions.pixelFormat = proRes ? AV_PIX_FMT_YUV422P10LE : AV_PIX_FMT_YUV420P;
    const std::unique_ptr<ExportVideoFrameStream> pictures = composition_->start(passOptions);
    const std::stop_callback stopPictures(stop, [&] { pictures->cancel(); });
    const std::int64_t frameCount = std::max<std::int64_t>(composition_->frameCount(), 1);

    media::PacketPtr packet(av_packet_alloc());
    media::FramePtr interleaved(av_frame_alloc());
    if (!packet || !interleaved) throw media::FfmpegError("av_packet_alloc", AVERROR(ENOMEM));
    bool videoDone = false;
    bool audioDone = !audio;
    std::int64_t nextFrame = 0;
    std::int64_t nextSample = 0;
    while (!videoDone || !audioDone) {
      if (stop.stop_requested()) throw ExportError(ExportErrorCase::cancelled);
      // Whichever stream is behind in time goes next, so the file interleaves as it is written.
      const bool videoTurn = !videoDone && (audioDone || nextFrame * kAudioFormat.sampleRate <= nextSample * fps);
      if (videoTurn) {
        media::FramePtr frame = pictures->next();
        if (!frame) {
          if (stop.stop_requested()) throw ExportError(ExportErrorCase::cancelled);
          video.send(nullptr);
          videoDone = true;
        } else {
          video.send(frame.get());
          nextFrame = frame->pts + 1;
          progress_ = static_cast<float>(std::min<double>(static_cast<double>(nextFrame) / frameCount, 1.0));
        }
        drain(video, muxer, videoStream, *packet);
      } else {
        media::FramePtr block = mixer->nextBlock();
        if (!block) {
          audio->send(nullptr);
          audioDone = true;
        } else {
          nextSample = block->pts + block->nb_samples;
          if (proRes) {
            interleaveToS16(*block, *interleaved);
            audio->send(interleaved.get());
          } else {
            audio->send(block.get());
          }
        }
        drain(*audio, muxer, audioStream, *packet);
      }
    }
    muxer.finish();
    progress_ = 1;
  } catch (...) {
    finalStatus = stop.stop_requested() ? AsyncExportStatus::cancelled : AsyncExportStatus::failed;
    if (finalStatus == AsyncExportStatus::failed) {
      const std::lock_guard lock(mutex_);
      error_ = std::current_exception();
    }
  }
  status_ = finalStatus;
  if (completion_) completion_();
}

}  // namespace zividadaz
