#include "engine/media/MediaEncoder.h"

#include <string>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include "engine/media/Yuv420Converter.h"

namespace zividadaz::media {
namespace {

CodecContextPtr allocateContext(const AVCodec* codec, const char* step) {
  if (codec == nullptr) throw FfmpegError(step, AVERROR_ENCODER_NOT_FOUND);
  CodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context) throw FfmpegError(step, AVERROR(ENOMEM));
  return context;
}

// The picture settings every video encoder shares: square pixels, BT.709 limited range.
void describePictures(AVCodecContext& context, int width, int height, AVPixelFormat format, AVRational timeBase,
                      AVRational framesPerSecond, int threads) {
  context.width = width;
  context.height = height;
  context.pix_fmt = format;
  context.sample_aspect_ratio = AVRational{1, 1};
  context.time_base = timeBase;
  context.framerate = framesPerSecond;
  context.thread_count = threads;
  tagBt709LimitedRange(context);
}

// The sample settings every audio encoder shares: one sample format, the rate as the time base.
void describeSound(AVCodecContext& context, AVSampleFormat format, int sampleRate, int channels) {
  context.sample_fmt = format;
  context.sample_rate = sampleRate;
  av_channel_layout_default(&context.ch_layout, channels);
  context.time_base = AVRational{1, sampleRate};
}

// What the delivery encoders (H.264, HEVC) share besides: 8-bit 4:2:0, B-frames, key-frame spacing.
template <class Settings>
void configurePictures(AVCodecContext& context, const Settings& settings) {
  describePictures(context, settings.width, settings.height, AV_PIX_FMT_YUV420P, settings.timeBase,
                   settings.framesPerSecond, settings.threads);
  context.max_b_frames = settings.maxBFrames;
  if (settings.keyFrameInterval > 0) context.gop_size = settings.keyFrameInterval;
  if (settings.globalHeader) context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
}

}  // namespace

MediaEncoder MediaEncoder::h264(const H264EncoderSettings& settings) {
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  CodecContextPtr context = allocateContext(codec, "Finding the H.264 encoder");
  configurePictures(*context, settings);

  Dictionary options;
  options.set("preset", settings.preset);
  if (settings.tune != nullptr && settings.tune[0] != '\0') options.set("tune", settings.tune);
  options.set("crf", std::to_string(settings.constantRateFactor).c_str());
  // A frame marked as key becomes an IDR picture, so a reader can start there.
  options.set("forced-idr", "1");
  checkFfmpeg(avcodec_open2(context.get(), codec, options.address()), "Opening the H.264 encoder");
  return MediaEncoder(std::move(context));
}

MediaEncoder MediaEncoder::bitRateVideo(const BitRateVideoEncoderSettings& settings) {
  const bool hevc = settings.codec == BitRateVideoEncoderSettings::Codec::hevc;
  const AVCodec* codec = avcodec_find_encoder_by_name(hevc ? "libx265" : "libx264");
  CodecContextPtr context = allocateContext(codec, hevc ? "Finding the HEVC encoder" : "Finding the H.264 encoder");
  configurePictures(*context, settings);
  context->bit_rate = settings.averageBitRate;
  if (hevc) context->codec_tag = MKTAG('h', 'v', 'c', '1');

  Dictionary options;
  options.set("preset", settings.preset);
  options.set("profile", settings.profile);
  options.set("forced-idr", "1");
  if (hevc) {
    // x265 prints its banner and statistics on standard error unless told otherwise; its B-frame
    // count is set here as well, since older wrappers do not pass max_b_frames on.
    const std::string params = "log-level=error:bframes=" + std::to_string(settings.maxBFrames);
    options.set("x265-params", params.c_str());
  }
  checkFfmpeg(avcodec_open2(context.get(), codec, options.address()),
              hevc ? "Opening the HEVC encoder" : "Opening the H.264 encoder");
  return MediaEncoder(std::move(context));
}

MediaEncoder MediaEncoder::aac(const AacEncoderSettings& settings) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  CodecContextPtr context = allocateContext(codec, "Finding the AAC encoder");
  describeSound(*context, AV_SAMPLE_FMT_FLTP, settings.sampleRate, settings.channels);
  context->bit_rate = settings.bitRate;
  if (settings.globalHeader) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  checkFfmpeg(avcodec_open2(context.get(), codec, nullptr), "Opening the AAC encoder");
  return MediaEncoder(std::move(context));
}

MediaEncoder MediaEncoder::proRes(const ProResEncoderSettings& settings) {
  const AVCodec* codec = avcodec_find_encoder_by_name("prores_ks");
  CodecContextPtr context = allocateContext(codec, "Finding the ProRes encoder");
  describePictures(*context, settings.width, settings.height, AV_PIX_FMT_YUV422P10LE, settings.timeBase,
                   settings.framesPerSecond, settings.threads);
  // prores_ks takes its profile from its own option, not the context's field of the same name
  // (which an option dictionary would set instead), and would choose 422 HQ by itself.
  checkFfmpeg(av_opt_set(context->priv_data, "profile", "standard", 0), "Choosing the ProRes profile");
  checkFfmpeg(avcodec_open2(context.get(), codec, nullptr), "Opening the ProRes encoder");
  return MediaEncoder(std::move(context));
}

MediaEncoder MediaEncoder::pcm16(const PcmEncoderSettings& settings) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
  CodecContextPtr context = allocateContext(codec, "Finding the PCM encoder");
  describeSound(*context, AV_SAMPLE_FMT_S16, settings.sampleRate, settings.channels);
  checkFfmpeg(avcodec_open2(context.get(), codec, nullptr), "Opening the PCM encoder");
  return MediaEncoder(std::move(context));
}

void MediaEncoder::send(const AVFrame* frame) {
  const int code = avcodec_send_frame(context_.get(), frame);
  // Ending twice is harmless.
  if (code == AVERROR_EOF && frame == nullptr) return;
  checkFfmpeg(code, "Encoding a frame");
}

bool MediaEncoder::receive(AVPacket& packet) {
  const int code = avcodec_receive_packet(context_.get(), &packet);
  if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return false;
  checkFfmpeg(code, "Taking an encoded packet");
  return true;
}

}  // namespace zividadaz::media
