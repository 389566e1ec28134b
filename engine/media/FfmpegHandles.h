#pragma once

// Owners for FFmpeg handles: each deleter calls the library's own free function, so no FFmpeg
// object is ever released by hand.

#include <filesystem>
#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/buffer.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/support/errors/EngineError.h"

namespace zividadaz::media {

struct CodecContextDeleter {
  void operator()(AVCodecContext* context) const noexcept { avcodec_free_context(&context); }
};
struct FrameDeleter {
  void operator()(AVFrame* frame) const noexcept { av_frame_free(&frame); }
};
struct PacketDeleter {
  void operator()(AVPacket* packet) const noexcept { av_packet_free(&packet); }
};
// An input context opened with avformat_open_input.
struct InputFormatContextDeleter {
  void operator()(AVFormatContext* context) const noexcept { avformat_close_input(&context); }
};
// An output context from avformat_alloc_output_context2; closes its file when one was opened.
struct OutputFormatContextDeleter {
  void operator()(AVFormatContext* context) const noexcept {
    if (context == nullptr) return;
    if (context->pb != nullptr && (context->oformat->flags & AVFMT_NOFILE) == 0) avio_closep(&context->pb);
    avformat_free_context(context);
  }
};
struct SwsContextDeleter {
  void operator()(SwsContext* context) const noexcept { sws_freeContext(context); }
};
struct SwrContextDeleter {
  void operator()(SwrContext* context) const noexcept { swr_free(&context); }
};
// A filter graph frees every filter placed in it. Both free through the library loaded on first
// use (FfmpegOnDemand.h), which any graph or list to free was made by.
struct FilterGraphDeleter {
  void operator()(AVFilterGraph* graph) const noexcept;
};
struct FilterInOutDeleter {
  void operator()(AVFilterInOut* list) const noexcept;
};
struct AudioFifoDeleter {
  void operator()(AVAudioFifo* fifo) const noexcept { av_audio_fifo_free(fifo); }
};
// Buffers still in use when the pool goes stay valid; the pool is freed after the last returns.
struct BufferPoolDeleter {
  void operator()(AVBufferPool* pool) const noexcept { av_buffer_pool_uninit(&pool); }
};

using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using InputFormatContextPtr = std::unique_ptr<AVFormatContext, InputFormatContextDeleter>;
using OutputFormatContextPtr = std::unique_ptr<AVFormatContext, OutputFormatContextDeleter>;
using SwsContextPtr = std::unique_ptr<SwsContext, SwsContextDeleter>;
using SwrContextPtr = std::unique_ptr<SwrContext, SwrContextDeleter>;
using FilterGraphPtr = std::unique_ptr<AVFilterGraph, FilterGraphDeleter>;
using FilterInOutPtr = std::unique_ptr<AVFilterInOut, FilterInOutDeleter>;
using AudioFifoPtr = std::unique_ptr<AVAudioFifo, AudioFifoDeleter>;
using BufferPoolPtr = std::unique_ptr<AVBufferPool, BufferPoolDeleter>;

// An empty frame. Throws an `FfmpegError` when memory runs out.
FramePtr allocateFrame();

// Options for an FFmpeg call that takes an `AVDictionary**`; the call may consume or replace
// entries, and whatever is left is freed with the owner.
class Dictionary {
 public:
  Dictionary() = default;
  ~Dictionary() { av_dict_free(&entries_); }
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // Throws an `FfmpegError` when the entry cannot be stored.
  void set(const char* key, const char* value);
  AVDictionary** address() noexcept { return &entries_; }

 private:
  AVDictionary* entries_ = nullptr;
};

// A failed FFmpeg call: the step, then ": " and FFmpeg's own text for the code.
class FfmpegError : public EngineError {
 public:
  FfmpegError(const std::string& step, int code);

  int code() const noexcept { return code_; }
  // The system's errno FFmpeg passed on (ENOSPC when a write found the disk full); 0 when the
  // code is one of FFmpeg's own.
  int errorNumber() const noexcept { return code_ < 0 && code_ > -kHighestErrorNumber ? -code_ : 0; }

 private:
  // System error numbers stay far below this; FFmpeg's own codes are tags far above it.
  static constexpr int kHighestErrorNumber = 4096;

  int code_;
};

// A failure of the file a movie is written to (creating it, writing or finishing it), as opposed
// to a packet or setting the muxer refuses; `errorNumber` says why when the system told (EROFS,
// EACCES, ENOSPC…).
class MovieFileError : public FfmpegError {
 public:
  using FfmpegError::FfmpegError;
};

// Data of a source that its decoder refuses (a packet or picture it cannot decode), or that stops
// before the source's own index does: the same data fails the same way on every reading, so
// another attempt cannot succeed.
class DamagedMediaError : public FfmpegError {
 public:
  using FfmpegError::FfmpegError;
};

// FFmpeg's text for an error code.
std::string ffmpegErrorText(int code);

// Throws an `FfmpegError` for a negative return code; passes other values through.
inline int checkFfmpeg(int code, const char* step) {
  if (code < 0) throw FfmpegError(step, code);
  return code;
}

// Opens `file` for reading, as a local file only (no protocol prefixes, no playlist reaching
// out), and reads enough of it to know its streams. Throws an `FfmpegError` when it is not a
// movie FFmpeg can read.
InputFormatContextPtr openMediaInput(const std::filesystem::path& file);

// The same without reading on: the streams as the file's header names them, their parameters
// left unknown where only decoding would tell (a picture's size). Reading on decodes a picture of
// each stream, with decoders nothing bounds but FFmpeg's own limits.
InputFormatContextPtr openMediaHeader(const std::filesystem::path& file);

}  // namespace zividadaz::media
