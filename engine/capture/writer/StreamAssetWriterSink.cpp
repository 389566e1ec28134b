#include "engine/capture/writer/StreamAssetWriterSink.h"

#include <algorithm>
#include <cstring>
#include <utility>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include "engine/capture/writer/StreamAssetWriterSinkError.h"
#include "engine/capture/model/XcbStreamCaptureError.h"
#include "engine/media/MediaTime.h"
#include "engine/media/Yuv420Converter.h"
#include "engine/support/threads/ThreadName.h"

namespace zividadaz {
namespace {

using Case = StreamAssetWriterSinkErrorCase;

constexpr AVRational kVideoTimeBase{1, 90000};
constexpr int kSampleRate = 48000;
constexpr AVRational kAudioTimeBase{1, kSampleRate};
constexpr int kChannels = 2;
// The rate the encoder plans for, and the length given to a movie's only picture.
constexpr AVRational kNominalFramesPerSecond{60, 1};
// A key frame at least this often, so fragments (cut at key frames) stay about a second long.
constexpr std::int64_t kKeyFrameIntervalTicks = 90000;
// How far a sound block's stamp may stray from the track's position before the track is moved
// to it: more than the stamps' jitter, well inside what an eye notices between lip and sound.
constexpr std::int64_t kAudioClockToleranceSamples = kSampleRate / 100;
constexpr const char* kFragmentedMovieFlags = "frag_keyframe+empty_moov+default_base_moof";

std::exception_ptr sinkError(Case errorCase) { return std::make_exception_ptr(StreamAssetWriterSinkError(errorCase)); }

media::MediaEncoder openVideoEncoder(int width, int height) {
  try {
    media::H264EncoderSettings settings;
    settings.width = media::evenPictureSide(width);
    settings.height = media::evenPictureSide(height);
    settings.timeBase = kVideoTimeBase;
    settings.framesPerSecond = kNominalFramesPerSecond;
    // Live capture: no look-ahead or reordering, so each picture leaves the encoder at once.
    settings.tune = "zerolatency";
    return media::MediaEncoder::h264(settings);
  } catch (const media::FfmpegError&) {
    throw XcbStreamCaptureError::writerFailed(sinkError(Case::videoInputRejected));
  }
}

std::optional<media::MediaEncoder> openAudioEncoder(bool includeSystemAudio) {
  if (!includeSystemAudio) return std::nullopt;
  try {
    return media::MediaEncoder::aac(media::AacEncoderSettings{kSampleRate, kChannels, 128000, true});
  } catch (const media::FfmpegError&) {
    throw XcbStreamCaptureError::writerFailed(sinkError(Case::audioInputRejected));
  }
}

media::FramePtr allocatePicture(int width, int height) {
  media::FramePtr frame = media::allocateFrame();
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = width;
  frame->height = height;
  media::tagBt709LimitedRange(*frame);
  media::checkFfmpeg(av_frame_get_buffer(frame.get(), 64), "Allocating a picture");
  return frame;
}

void fillBlack(AVFrame& frame) {
  const int chromaHeight = frame.height / 2;
  for (int y = 0; y < frame.height; ++y) std::memset(frame.data[0] + y * frame.linesize[0], 16, frame.width);
  for (int plane = 1; plane <= 2; ++plane) {
    for (int y = 0; y < chromaHeight; ++y)
      std::memset(frame.data[plane] + y * frame.linesize[plane], 128, frame.width / 2);
  }
}

// Float sound the encoder thread can take as it is (after interleaving is undone).
bool isUsableAudio(const AVFrame& block) {
  const bool floatSamples = block.format == AV_SAMPLE_FMT_FLT || block.format == AV_SAMPLE_FMT_FLTP;
  const int channels = block.ch_layout.nb_channels;
  return floatSamples && block.sample_rate == kSampleRate && (channels == 1 || channels == 2) && block.nb_samples > 0 &&
         block.pts != AV_NOPTS_VALUE;
}

}  // namespace

StreamAssetWriterSink::StreamAssetWriterSink(const std::filesystem::path& outputFile, int width, int height,
                                             bool includeSystemAudio,
                                             std::shared_ptr<RecordingClockZero> clockZero)
    : width_(width),
      height_(height),
      clockZero_(std::move(clockZero)),
      video_(openVideoEncoder(width, height)),
      audio_(openAudioEncoder(includeSystemAudio)),
      muxer_(outputFile, "mov"),
      freeFrames_(kEncoderQueueDepth),
      work_(kEncoderQueueDepth + kAudioQueueBlocks + 1),
      packet_(av_packet_alloc()),
      audioPlacement_(audio_ ? audio_->context().initial_padding : 0, kAudioClockToleranceSamples) {
  if (!packet_) throw media::FfmpegError("Allocating a packet", AVERROR(ENOMEM));
  videoStream_ = muxer_.addStream(video_.context(), av_rescale_q(1, av_inv_q(kNominalFramesPerSecond), kVideoTimeBase));
  for (std::size_t i = 0; i < kEncoderQueueDepth; ++i) {
    media::FramePtr picture = allocatePicture(video_.context().width, video_.context().height);
    // Written once now, so the first pictures of the recording pay no page faults.
    fillBlack(*picture);
    freeFrames_.tryPush(std::move(picture));
  }
  if (audio_) {
    audioStream_ = muxer_.addStream(audio_->context());
    audioFramePts_ = audio_->context().initial_padding;
    audioFrame_ = media::allocateFrame();
    audioFrame_->format = AV_SAMPLE_FMT_FLTP;
    audioFrame_->sample_rate = kSampleRate;
    av_channel_layout_default(&audioFrame_->ch_layout, kChannels);
    audioFrame_->nb_samples = audio_->frameSize();
    media::checkFfmpeg(av_frame_get_buffer(audioFrame_.get(), 0), "Allocating a sound frame");
    audioFifo_.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, kChannels, 2 * kSampleRate));
    if (!audioFifo_) throw media::FfmpegError("Allocating a sound buffer", AVERROR(ENOMEM));
  }
  worker_ = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
}

StreamAssetWriterSink::~StreamAssetWriterSink() { cancel(); }

bool StreamAssetWriterSink::startSessionLocked(std::int64_t microseconds, bool fromSample) {
  if (didStartSession_) return true;
  if (writerFailed_.load()) return false;
  try {
    media::Dictionary options;
    options.set("movflags", kFragmentedMovieFlags);
    muxer_.start(options);
  } catch (const media::MovieFileError&) {
    // The file cannot take even the header (a full disk, a folder gone): no later sample can
    // mend that, so the movie has failed as a write while recording does.
    writerError_ = std::current_exception();
    writerFailed_ = true;
    if (failureHandler_) failureHandler_(writerError_);
    return false;
  } catch (const media::FfmpegError&) {
    // Refused: this sample is dropped and the next one asks again.
    return false;
  }
  sessionStartMicroseconds_ = microseconds;
  didStartSession_ = true;
  // A movie of only the fallback picture has no time on the capture clock to share.
  if (clockZero_ && fromSample) clockZero_->set(microseconds);
  return true;
}

void StreamAssetWriterSink::appendVideo(const ScreenSample& sample) {
  if (sample.image.empty() || sample.pts == AV_NOPTS_VALUE || sample.timeBase.num <= 0 || sample.timeBase.den <= 0) {
    return;
  }
  const std::int64_t microseconds = media::rescaleTicks(sample.pts, sample.timeBase, media::kMicrosecondTimeBase);
  media::FramePtr frame;
  {
    const std::lock_guard lock(lock_);
    if (didFinish_ || !startSessionLocked(microseconds) || !isWritingLocked()) return;
    std::int64_t pts =
        media::rescaleTicks(microseconds - sessionStartMicroseconds_, media::kMicrosecondTimeBase, kVideoTimeBase);
    // Not after the last picture: the encoder needs rising times.
    if (lastVideoPts_ != AV_NOPTS_VALUE && pts <= lastVideoPts_) return;
    // The first picture is shown from the movie's zero (also when sound began it earlier): a
    // fragmented movie has no edit list, so a track that began later would be moved to zero.
    if (lastVideoPts_ == AV_NOPTS_VALUE) pts = 0;
    std::optional<media::FramePtr> free = freeFrames_.tryPop();
    if (!free) {
      ++droppedVideoFrames_;
      return;
    }
    frame = std::move(*free);
    frame->pts = pts;
    lastVideoPts_ = pts;
  }
  // Converted without the lock, so sound blocks and a finish never wait for a picture. The
  // encoder normally lets go of a picture once it has taken it; should it not, the pooled frame
  // gets fresh pixels rather than being written under it.
  if (av_frame_make_writable(frame.get()) < 0) {
    ++droppedVideoFrames_;
    freeFrames_.tryPush(std::move(frame));
    return;
  }
  const media::VideoFrame& image = sample.image;
  media::convertBgraToYuv420(media::BgraPixels{image.data(), image.stride(), image.width(), image.height()}, *frame);
  const std::lock_guard lock(lock_);
  if (didFinish_ || !isWritingLocked()) {
    // Finished or failed meanwhile: the picture is not written, and the frame is free again.
    freeFrames_.tryPush(std::move(frame));
    return;
  }
  if (!work_.tryPush(VideoItem{std::move(frame)})) {
    ++droppedVideoFrames_;
    return;
  }
  ++queuedVideoFrames_;
  hasVideoFrames_ = true;
}

void StreamAssetWriterSink::appendAudio(media::FramePtr block) {
  if (!audio_ || !block) return;
  if (!isUsableAudio(*block)) {
    ++droppedAudioBlocks_;
    return;
  }
  const std::int64_t microseconds = media::rescaleTicks(block->pts, AVRational{1, block->sample_rate}, media::kMicrosecondTimeBase);
  const std::lock_guard lock(lock_);
  if (didFinish_ || !startSessionLocked(microseconds) || !isWritingLocked()) return;
  if (queuedAudioBlocks_.load() >= kAudioQueueBlocks) {
    ++droppedAudioBlocks_;
    return;
  }
  const std::int64_t startSample =
      media::rescaleTicks(microseconds - sessionStartMicroseconds_, media::kMicrosecondTimeBase, kAudioTimeBase);
  ++queuedAudioBlocks_;
  if (!work_.tryPush(AudioItem{std::move(block), startSample})) {
    --queuedAudioBlocks_;
    ++droppedAudioBlocks_;
  }
}

void StreamAssetWriterSink::finish() {
  if (!prepareForFinish()) return;
  worker_.join();
  if (writerFailed_.load()) std::rethrow_exception(writerError_ ? writerError_ : sinkError(Case::finishFailed));
  muxer_.finish();
}

bool StreamAssetWriterSink::prepareForFinish() {
  const std::lock_guard lock(lock_);
  if (didFinish_) return false;
  // A movie whose writer failed gets no fallback picture: `finish` throws the writer's error.
  if (!hasVideoFrames_ && !writerFailed_.load()) appendFallbackVideoFrameLocked();
  didFinish_ = true;
  work_.close();
  return true;
}

void StreamAssetWriterSink::appendFallbackVideoFrameLocked() {
  if (!didStartSession_) {
    if (!startSessionLocked(0, false)) std::rethrow_exception(sinkError(Case::startFailed));
  }
  if (!isWritingLocked()) std::rethrow_exception(sinkError(Case::noVideoSamples));
  std::optional<media::FramePtr> frame = freeFrames_.tryPop();
  if (!frame || av_frame_make_writable(frame->get()) < 0) {
    std::rethrow_exception(sinkError(Case::fallbackFrameCreationFailed));
  }
  fillBlack(**frame);
  // At the movie's zero, which is where its first sample (sound, perhaps) began.
  (*frame)->pts = 0;
  if (!work_.tryPush(VideoItem{std::move(*frame)})) std::rethrow_exception(sinkError(Case::noVideoSamples));
  hasVideoFrames_ = true;
}

void StreamAssetWriterSink::cancel() noexcept {
  {
    const std::lock_guard lock(lock_);
    if (didFinish_) return;
    didFinish_ = true;
  }
  worker_.request_stop();
  work_.close();
  if (worker_.joinable()) worker_.join();
}

void StreamAssetWriterSink::run(std::stop_token stop) {
  nameCurrentThread("capture-writer");
  try {
    while (std::optional<Item> item = work_.pop(stop)) {
      if (auto* video = std::get_if<VideoItem>(&*item)) {
        encodeVideo(*video);
      } else {
        --queuedAudioBlocks_;
        encodeAudio(std::get<AudioItem>(*item));
      }
    }
    // A movie whose start failed has nothing in its encoders, and no file to drain them into.
    if (!stop.stop_requested() && !writerFailed_.load()) drainEncoders();
  } catch (...) {
    writerError_ = std::current_exception();
    writerFailed_ = true;
    // A cancelled movie's failure is nobody's news; a finishing one's is thrown by `finish`.
    if (!stop.stop_requested() && failureHandler_) failureHandler_(writerError_);
  }
}

void StreamAssetWriterSink::encodeVideo(VideoItem& item) {
  AVFrame& frame = *item.frame;
  const bool keyDue = lastKeyPts_ == AV_NOPTS_VALUE || frame.pts - lastKeyPts_ >= kKeyFrameIntervalTicks;
  frame.pict_type = keyDue ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  if (keyDue) lastKeyPts_ = frame.pts;
  video_.send(&frame);
  freeFrames_.tryPush(std::move(item.frame));
  writePackets(video_, videoStream_);
}

void StreamAssetWriterSink::encodeAudio(AudioItem& item) {
  AVFrame& block = *item.block;
  // Each block goes where its own stamp puts it on the capture clock, the track's sample count
  // only bridging the stamps' jitter. The track starts at the movie's zero like the picture
  // track: the encoder's priming fills its first samples, so its packets start at zero and the
  // fragmented movie needs no edit list to keep sound and picture together.
  const AudioClockPlacement::Placement placement = audioPlacement_.place(item.startSample, block.nb_samples);
  if (placement.silenceSamples > 0) writeSilence(placement.silenceSamples);
  if (placement.skippedSamples >= block.nb_samples) return;
  const int skip = static_cast<int>(placement.skippedSamples);
  const int samples = block.nb_samples - skip;
  const int channels = block.ch_layout.nb_channels;
  float* planes[kChannels];
  if (block.format == AV_SAMPLE_FMT_FLTP) {
    for (int c = 0; c < kChannels; ++c)
      planes[c] = reinterpret_cast<float*>(block.data[std::min(c, channels - 1)]) + skip;
  } else {
    deinterleaved_.resize(static_cast<std::size_t>(samples) * kChannels);
    const float* packed = reinterpret_cast<const float*>(block.data[0]) + static_cast<std::ptrdiff_t>(skip) * channels;
    for (int c = 0; c < kChannels; ++c) planes[c] = deinterleaved_.data() + static_cast<std::ptrdiff_t>(c) * samples;
    for (int i = 0; i < samples; ++i) {
      planes[0][i] = packed[i * channels];
      planes[1][i] = packed[i * channels + channels - 1];
    }
  }
  bufferAudio(planes, samples);
}

void StreamAssetWriterSink::writeSilence(std::int64_t samples) {
  constexpr int kChunk = 1024;
  deinterleaved_.assign(static_cast<std::size_t>(kChunk), 0.0f);
  float* planes[kChannels] = {deinterleaved_.data(), deinterleaved_.data()};
  while (samples > 0) {
    const int chunk = static_cast<int>(std::min<std::int64_t>(samples, kChunk));
    bufferAudio(planes, chunk);
    samples -= chunk;
  }
}

void StreamAssetWriterSink::bufferAudio(float* const* planes, int samples) {
  media::checkFfmpeg(
      av_audio_fifo_write(audioFifo_.get(), reinterpret_cast<void**>(const_cast<float**>(planes)), samples),
      "Buffering sound");
  const int frameSize = audio_->frameSize();
  while (av_audio_fifo_size(audioFifo_.get()) >= frameSize) encodeAudioFrame(frameSize);
}

void StreamAssetWriterSink::encodeAudioFrame(int samples) {
  media::checkFfmpeg(av_frame_make_writable(audioFrame_.get()), "Preparing a sound frame");
  audioFrame_->nb_samples = samples;
  media::checkFfmpeg(av_audio_fifo_read(audioFifo_.get(), reinterpret_cast<void**>(audioFrame_->data), samples),
                     "Reading buffered sound");
  audioFrame_->pts = audioFramePts_;
  audioFramePts_ += samples;
  audio_->send(audioFrame_.get());
  writePackets(*audio_, audioStream_);
}

void StreamAssetWriterSink::drainEncoders() {
  video_.send(nullptr);
  writePackets(video_, videoStream_);
  if (!audio_) return;
  const int rest = av_audio_fifo_size(audioFifo_.get());
  if (rest > 0) encodeAudioFrame(rest);
  audio_->send(nullptr);
  writePackets(*audio_, audioStream_);
}

void StreamAssetWriterSink::writePackets(media::MediaEncoder& encoder, int stream) {
  while (encoder.receive(*packet_)) {
    const bool fragmentStarts = stream == videoStream_ && (packet_->flags & AV_PKT_FLAG_KEY) != 0;
    if (fragmentStarts) lastKeyPts_ = std::max(lastKeyPts_, packet_->pts);
    muxer_.write(*packet_, stream);
    if (fragmentStarts && fragmentCheck_) fragmentCheck_();
  }
}

}  // namespace zividadaz
