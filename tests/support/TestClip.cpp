#include "tests/support/TestClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
}

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::testing {
namespace {

using namespace zividadaz::media;

constexpr int kIndexBits = 16;
constexpr int kBlock = 8;

// A white square of side `mark.side` centred at the fractions (x, y down) of the picture.
void drawMark(AVFrame& frame, const TestClipMark& mark) {
  if (mark.side <= 0) return;
  const int left = std::clamp(static_cast<int>(std::lround(mark.x * frame.width - mark.side / 2.0)), 0, frame.width);
  const int top = std::clamp(static_cast<int>(std::lround(mark.y * frame.height - mark.side / 2.0)), 0, frame.height);
  const int right = std::min(frame.width, left + mark.side);
  const int bottom = std::min(frame.height, top + mark.side);
  for (int y = top; y < bottom; ++y) std::memset(frame.data[0] + y * frame.linesize[0] + left, 255, right - left);
}

void drawVideoFrame(AVFrame* frame, int index) {
  const int width = frame->width;
  const int height = frame->height;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = frame->data[0] + y * frame->linesize[0];
    for (int x = 0; x < width; ++x) {
      row[x] = static_cast<std::uint8_t>(64 + ((x + y + index * 3) % 96));
    }
  }
  for (int plane = 1; plane < 3; ++plane) {
    for (int y = 0; y < height / 2; ++y) {
      std::uint8_t* row = frame->data[plane] + y * frame->linesize[plane];
      for (int x = 0; x < width / 2; ++x) row[x] = 128;
    }
  }
  drawFrameIndex(*frame, index);
}

struct Encoder {
  CodecContextPtr context;
  AVStream* stream = nullptr;
  int damagedFromFrame = -1;
  // Ticks of the encoder's time base per frame: more than 1 when frames are stamped off the grid.
  int ticksPerFrame = 1;
};

// Frames stamped off their grid need ticks finer than a frame.
constexpr int kTicksPerShiftedFrame = 1000;

// Zeroes the packet: every NAL unit then claims a length of 0, which no decoder accepts.
void damage(AVPacket* packet) {
  checkFfmpeg(av_packet_make_writable(packet), "av_packet_make_writable");
  std::fill(packet->data, packet->data + packet->size, std::uint8_t{0});
}

void drain(AVFormatContext* format, Encoder& encoder, AVFrame* frame) {
  checkFfmpeg(avcodec_send_frame(encoder.context.get(), frame), "avcodec_send_frame");
  PacketPtr packet(av_packet_alloc());
  while (true) {
    const int received = avcodec_receive_packet(encoder.context.get(), packet.get());
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
    checkFfmpeg(received, "avcodec_receive_packet");
    // libx264 leaves the duration unset; without it the muxer's edit list ends at the last
    // frame's start and readers drop that frame.
    if (packet->duration == 0 && encoder.context->codec_type == AVMEDIA_TYPE_VIDEO) {
      packet->duration = encoder.ticksPerFrame;
    }
    if (encoder.damagedFromFrame >= 0 && packet->pts >= std::int64_t{encoder.damagedFromFrame} * encoder.ticksPerFrame) {
      damage(packet.get());
    }
    av_packet_rescale_ts(packet.get(), encoder.context->time_base, encoder.stream->time_base);
    packet->stream_index = encoder.stream->index;
    checkFfmpeg(av_interleaved_write_frame(format, packet.get()), "av_interleaved_write_frame");
  }
}

// The tone's phase at sample `index`: continuous across a change of pitch.
double tonePhase(const TestClipOptions& options, std::int64_t index) {
  const double t = static_cast<double>(index) / options.sampleRate;
  const double change = options.toneChangeSeconds;
  if (change < 0 || t < change) return 2.0 * std::numbers::pi * options.toneHz * t;
  return 2.0 * std::numbers::pi * (options.toneHz * change + options.toneHzAfterChange * (t - change));
}

void writeClip(const std::filesystem::path& file, const TestClipOptions& options) {
  AVFormatContext* rawFormat = nullptr;
  checkFfmpeg(avformat_alloc_output_context2(&rawFormat, nullptr, nullptr, file.c_str()), "alloc output");
  OutputFormatContextPtr format(rawFormat);

  Encoder video;
  Encoder audio;
  if (options.withVideo) {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (codec == nullptr) throw std::runtime_error("libx264 encoder missing");
    video.context.reset(avcodec_alloc_context3(codec));
    video.context->width = options.width;
    video.context->height = options.height;
    video.context->pix_fmt = AV_PIX_FMT_YUV420P;
    if (!options.frameTimeOffsetsSeconds.empty()) video.ticksPerFrame = kTicksPerShiftedFrame;
    video.context->time_base = AVRational{1, options.framesPerSecond * video.ticksPerFrame};
    video.context->framerate = AVRational{options.framesPerSecond, 1};
    video.context->gop_size = options.framesPerSecond;
    video.context->sample_aspect_ratio = options.sampleAspectRatio;
    if (options.maxBFrames > 0) video.context->max_b_frames = options.maxBFrames;
    video.damagedFromFrame = options.damagedFromFrame;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) video.context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(video.context->priv_data, "preset", "ultrafast", 0);
    av_opt_set(video.context->priv_data, "crf", "12", 0);
    checkFfmpeg(avcodec_open2(video.context.get(), codec, nullptr), "open video encoder");
    video.stream = avformat_new_stream(format.get(), nullptr);
    video.stream->time_base = video.context->time_base;
    video.stream->sample_aspect_ratio = options.sampleAspectRatio;
    checkFfmpeg(avcodec_parameters_from_context(video.stream->codecpar, video.context.get()), "video parameters");
    if (options.clockwiseRotationDegrees != 0) {
      auto* matrix = reinterpret_cast<std::int32_t*>(
          av_stream_new_side_data(video.stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(std::int32_t)));
      if (matrix == nullptr) throw std::runtime_error("display matrix");
      av_display_rotation_set(matrix, options.clockwiseRotationDegrees);
    }
  }
  if (options.withAudio) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    audio.context.reset(avcodec_alloc_context3(codec));
    audio.context->sample_rate = options.sampleRate;
    audio.context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&audio.context->ch_layout, options.channels);
    audio.context->bit_rate = 128000;
    audio.context->time_base = AVRational{1, options.sampleRate};
    if (format->oformat->flags & AVFMT_GLOBALHEADER) audio.context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    checkFfmpeg(avcodec_open2(audio.context.get(), codec, nullptr), "open audio encoder");
    audio.stream = avformat_new_stream(format.get(), nullptr);
    audio.stream->time_base = audio.context->time_base;
    checkFfmpeg(avcodec_parameters_from_context(audio.stream->codecpar, audio.context.get()), "audio parameters");
  }

  checkFfmpeg(avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE), "avio_open");
  AVDictionary* muxerOptions = nullptr;
  if (options.indexFirst) av_dict_set(&muxerOptions, "movflags", "+faststart", 0);
  if (options.fragmented) {
    av_dict_set(&muxerOptions, "movflags", "empty_moov+default_base_moof", 0);
    av_dict_set(&muxerOptions, "frag_duration", "1000000", 0);
  }
  const int headerWritten = avformat_write_header(format.get(), &muxerOptions);
  av_dict_free(&muxerOptions);
  checkFfmpeg(headerWritten, "write header");

  const auto frameCount = static_cast<std::int64_t>(std::llround(options.durationSeconds * options.framesPerSecond));
  const auto sampleCount = static_cast<std::int64_t>(std::llround(options.durationSeconds * options.sampleRate));
  std::int64_t nextFrame = 0;
  std::int64_t nextSample = 0;
  FramePtr videoFrame(av_frame_alloc());
  FramePtr audioFrame(av_frame_alloc());
  if (options.withVideo) {
    videoFrame->format = AV_PIX_FMT_YUV420P;
    videoFrame->width = options.width;
    videoFrame->height = options.height;
    checkFfmpeg(av_frame_get_buffer(videoFrame.get(), 0), "video frame buffer");
  }
  const int audioFrameSize = options.withAudio ? audio.context->frame_size : 0;
  bool videoDone = !options.withVideo;
  bool audioDone = !options.withAudio;
  while (!videoDone || !audioDone) {
    const double videoTime = static_cast<double>(nextFrame) / options.framesPerSecond;
    const double audioTime = static_cast<double>(nextSample) / options.sampleRate + options.audioDelaySeconds;
    if (!videoDone && (audioDone || videoTime <= audioTime)) {
      if (nextFrame >= frameCount) {
        drain(format.get(), video, nullptr);
        videoDone = true;
        continue;
      }
      if (std::find(options.droppedFrames.begin(), options.droppedFrames.end(), nextFrame) !=
          options.droppedFrames.end()) {
        ++nextFrame;
        continue;
      }
      checkFfmpeg(av_frame_make_writable(videoFrame.get()), "make writable");
      drawVideoFrame(videoFrame.get(), static_cast<int>(nextFrame));
      drawMark(*videoFrame, options.mark);
      videoFrame->pts = nextFrame * video.ticksPerFrame;
      if (!options.frameTimeOffsetsSeconds.empty()) {
        const std::vector<double>& offsets = options.frameTimeOffsetsSeconds;
        const double offset = offsets[static_cast<std::size_t>(nextFrame) % offsets.size()];
        videoFrame->pts += std::llround(offset * options.framesPerSecond * video.ticksPerFrame);
      }
      ++nextFrame;
      drain(format.get(), video, videoFrame.get());
    } else {
      if (nextSample >= sampleCount) {
        drain(format.get(), audio, nullptr);
        audioDone = true;
        continue;
      }
      av_frame_unref(audioFrame.get());
      audioFrame->format = AV_SAMPLE_FMT_FLTP;
      audioFrame->sample_rate = options.sampleRate;
      av_channel_layout_copy(&audioFrame->ch_layout, &audio.context->ch_layout);
      audioFrame->nb_samples = static_cast<int>(std::min<std::int64_t>(audioFrameSize, sampleCount - nextSample));
      checkFfmpeg(av_frame_get_buffer(audioFrame.get(), 0), "audio frame buffer");
      for (int channel = 0; channel < options.channels; ++channel) {
        auto* samples = reinterpret_cast<float*>(audioFrame->data[channel]);
        for (int i = 0; i < audioFrame->nb_samples; ++i) {
          samples[i] = static_cast<float>(0.4 * std::sin(tonePhase(options, nextSample + i)));
        }
      }
      audioFrame->pts = nextSample + std::llround(options.audioDelaySeconds * options.sampleRate);
      nextSample += audioFrame->nb_samples;
      drain(format.get(), audio, audioFrame.get());
    }
  }
  checkFfmpeg(av_write_trailer(format.get()), "write trailer");
}

// `pixelSize` bytes per pixel, the one to read first.
int readIndex(const unsigned char* samples, int lineSize, int width, int pixelSize) {
  int index = 0;
  for (int bit = 0; bit < kIndexBits && (bit + 1) * kBlock <= width; ++bit) {
    int sum = 0;
    for (int y = 2; y < 6; ++y) {
      for (int x = 2; x < 6; ++x) sum += samples[y * lineSize + (bit * kBlock + x) * pixelSize];
    }
    if (sum / 16 > 128) index |= 1 << bit;
  }
  return index;
}

}  // namespace

void drawFrameIndex(AVFrame& yuv420, int index) {
  for (int bit = 0; bit < kIndexBits && (bit + 1) * kBlock <= yuv420.width; ++bit) {
    const std::uint8_t level = (index >> bit) & 1 ? 235 : 16;
    for (int y = 0; y < kBlock; ++y) {
      std::memset(yuv420.data[0] + y * yuv420.linesize[0] + bit * kBlock, level, kBlock);
    }
    for (int plane = 1; plane < 3; ++plane) {
      for (int y = 0; y < kBlock / 2; ++y) {
        std::memset(yuv420.data[plane] + y * yuv420.linesize[plane] + bit * kBlock / 2, 128, kBlock / 2);
      }
    }
  }
}

void writeTestClip(const std::filesystem::path& file, const TestClipOptions& options) {
  ASSERT_TRUE(!options.withVideo || options.width >= kIndexBits * kBlock) << "clip too narrow for its index";
  try {
    writeClip(file, options);
  } catch (const std::exception& error) {
    FAIL() << "writing test clip " << file << " failed: " << error.what();
  }
}

int readFrameIndex(const unsigned char* luma, int lineSize, int width) { return readIndex(luma, lineSize, width, 1); }

int readBgraFrameIndex(const unsigned char* bgra, int lineSize, int width) {
  return readIndex(bgra + 1, lineSize, width, 4);
}

std::vector<int> readFrameIndices(const std::filesystem::path& file) {
  std::vector<int> indices;
  AVFormatContext* rawFormat = nullptr;
  if (avformat_open_input(&rawFormat, file.c_str(), nullptr, nullptr) < 0) {
    ADD_FAILURE() << "cannot open " << file;
    return indices;
  }
  InputFormatContextPtr format(rawFormat);
  checkFfmpeg(avformat_find_stream_info(format.get(), nullptr), "find stream info");
  const AVCodec* codec = nullptr;
  const int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (streamIndex < 0) {
    ADD_FAILURE() << "no video stream in " << file;
    return indices;
  }
  CodecContextPtr decoder(avcodec_alloc_context3(codec));
  checkFfmpeg(avcodec_parameters_to_context(decoder.get(), format->streams[streamIndex]->codecpar), "parameters");
  checkFfmpeg(avcodec_open2(decoder.get(), codec, nullptr), "open decoder");
  PacketPtr packet(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  auto receiveAll = [&] {
    while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
      indices.push_back(readFrameIndex(frame->data[0], frame->linesize[0], frame->width));
      av_frame_unref(frame.get());
    }
  };
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    if (packet->stream_index == streamIndex) {
      // A busy decoder refuses input until its output has been taken.
      while (avcodec_send_packet(decoder.get(), packet.get()) == AVERROR(EAGAIN)) receiveAll();
      receiveAll();
    }
    av_packet_unref(packet.get());
  }
  avcodec_send_packet(decoder.get(), nullptr);
  receiveAll();
  return indices;
}

}  // namespace zividadaz::testing
