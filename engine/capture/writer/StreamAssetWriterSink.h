#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "engine/capture/audio/AudioClockPlacement.h"
#include "engine/capture/model/RecordingClockZero.h"
#include "engine/capture/model/ScreenSample.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/media/MediaEncoder.h"
#include "engine/media/MovieMuxer.h"
#include "engine/support/threads/BoundedQueue.h"

namespace zividadaz {

// Writes the screen movie of one recording: H.264 pictures and, with system audio, AAC sound
// (2 channels, 48 kHz, 128 kbit/s) in a QuickTime movie. The movie is fragmented (a key frame and
// a fragment at least every second), so a recording whose process dies keeps everything up to
// its last fragment.
//
// The first usable sample starts the movie, and its time is the movie's zero; an audio block may
// be that sample. A file that cannot take the movie's header fails the writer there (a header the
// muxer refuses for another reason is tried again with the next sample). Pictures are converted on the caller's thread (the stream's "convert" thread),
// outside the sink's lock, into one of a few pooled frames and queued for the encoder thread; when
// the encoder is behind (all `kEncoderQueueDepth` frames in use) a picture is dropped and counted,
// so the sample thread never waits. When no picture was
// written at all, `finish` writes one black frame at zero so the movie always has a picture. Odd
// sizes are padded to even ones (4:2:0 needs them), repeating the last column and row.
//
// Threads: samples come from the stream's sample thread; `finish` and `cancel` from the stream
// capture; all of them may meet, and the sink's lock orders them. The encoder thread (the
// sink's own) never takes that lock. Once finished or cancelled the sink ignores samples, and a
// second `finish` or `cancel` does nothing.
class StreamAssetWriterSink {
 public:
  // A fifth of a second at 60 fps: enough for the encoder's slice threads to fall behind for a
  // moment on a busy machine without a picture being lost (about 3 MB each at 1080p).
  static constexpr std::size_t kEncoderQueueDepth = 12;
  // About two seconds of sound in PulseAudio's usual blocks; more is dropped and counted.
  static constexpr std::size_t kAudioQueueBlocks = 256;

  // Opens the encoders for a `width` × `height` picture (kept as given; the movie's picture is the
  // even size at least 2 × 2 that holds it), then creates `outputFile`. Throws
  // `XcbStreamCaptureError::writerFailed` wrapping `videoInputRejected` or `audioInputRejected`
  // when an encoder refuses (no file is made), and FFmpeg's error when the file cannot be created.
  // The movie's zero, once a sample fixes it, goes to `clockZero` when there is one.
  StreamAssetWriterSink(const std::filesystem::path& outputFile, int width, int height, bool includeSystemAudio,
                        std::shared_ptr<RecordingClockZero> clockZero = nullptr);
  StreamAssetWriterSink(const StreamAssetWriterSink&) = delete;
  StreamAssetWriterSink& operator=(const StreamAssetWriterSink&) = delete;
  // Cancels a sink that was neither finished nor cancelled.
  ~StreamAssetWriterSink();

  // Called once with the writer's error when encoding or writing fails (a full disk, a folder
  // gone): on the encoder thread, also while `finish` drains the encoders, or on the sample's
  // thread, with the sink's lock held, when the movie's header cannot be written to its file.
  // `finish` then throws that error. Not called for a cancelled movie. Set before the first sample.
  void setFailureHandler(std::function<void(std::exception_ptr)> handler) { failureHandler_ = std::move(handler); }
  // Called on the encoder thread at each new fragment (each key frame handed to the file): what
  // it throws fails the writer as a write error would. Set before the first sample.
  void setFragmentCheck(std::function<void()> check) { fragmentCheck_ = std::move(check); }

  bool hasAudioInput() const noexcept { return audio_.has_value(); }
  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }

  // Offers one screen sample; one without a picture or a time is ignored.
  void appendVideo(const ScreenSample& sample);
  // Offers one block of system audio: float samples (packed or planar), 1 or 2 channels, 48 kHz,
  // pts in ticks of 1/sample rate on the capture clock. Each block is placed at its own pts
  // (within 10 ms; beyond that silence fills a gap or what overlaps is cut), so the sound stays
  // on the picture's clock however long the recording runs. Other blocks are dropped and
  // counted; without an audio input every block is ignored.
  void appendAudio(media::FramePtr block);

  // Completes the movie. Throws `StreamAssetWriterSinkError` when even the fallback frame cannot
  // be written, or the writer's own error (an `FfmpegError`) when encoding or writing failed.
  void finish();
  // Abandons the movie: the encoder thread stops at once, and what is already written stays as
  // it is (readable up to its last fragment). Never throws.
  void cancel() noexcept;

  std::uint64_t droppedVideoFrames() const noexcept { return droppedVideoFrames_.load(); }
  // Pictures queued for the encoder (the fallback frame too).
  std::uint64_t queuedVideoFrames() const noexcept { return queuedVideoFrames_.load(); }
  std::uint64_t droppedAudioBlocks() const noexcept { return droppedAudioBlocks_.load(); }

 private:
  struct VideoItem {
    media::FramePtr frame;  // a pooled YUV frame, pts in ticks of the video time base
  };
  struct AudioItem {
    media::FramePtr block;
    std::int64_t startSample;  // from the movie's zero, in ticks of 1/48000
  };
  using Item = std::variant<VideoItem, AudioItem>;

  // With `lock_` held.
  bool startSessionLocked(std::int64_t microseconds, bool fromSample = true);
  bool isWritingLocked() const noexcept { return didStartSession_ && !writerFailed_.load(); }
  bool prepareForFinish();
  void appendFallbackVideoFrameLocked();

  // The encoder thread and what only it touches.
  void run(std::stop_token stop);
  void encodeVideo(VideoItem& item);
  void encodeAudio(AudioItem& item);
  void writeSilence(std::int64_t samples);
  void bufferAudio(float* const* planes, int samples);
  void encodeAudioFrame(int samples);
  void drainEncoders();
  void writePackets(media::MediaEncoder& encoder, int stream);

  const int width_;
  const int height_;
  const std::shared_ptr<RecordingClockZero> clockZero_;
  // The encoders first: one that refuses the input leaves no file behind.
  media::MediaEncoder video_;
  std::optional<media::MediaEncoder> audio_;
  media::MovieMuxer muxer_;
  int videoStream_ = -1;
  int audioStream_ = -1;

  BoundedQueue<media::FramePtr> freeFrames_;
  BoundedQueue<Item> work_;
  std::atomic<std::size_t> queuedAudioBlocks_ = 0;
  std::atomic<std::uint64_t> droppedVideoFrames_ = 0;
  std::atomic<std::uint64_t> queuedVideoFrames_ = 0;
  std::atomic<std::uint64_t> droppedAudioBlocks_ = 0;
  // Set after `writerError_` by the encoder thread, or under `lock_` when the header fails; the
  // error is read only after joining the encoder thread.
  std::atomic<bool> writerFailed_ = false;
  std::exception_ptr writerError_;
  std::function<void(std::exception_ptr)> failureHandler_;
  std::function<void()> fragmentCheck_;

  std::mutex lock_;
  bool didFinish_ = false;
  bool didStartSession_ = false;
  bool hasVideoFrames_ = false;
  std::int64_t sessionStartMicroseconds_ = 0;
  std::int64_t lastVideoPts_ = AV_NOPTS_VALUE;

  // Encoder thread only.
  media::PacketPtr packet_;
  media::FramePtr audioFrame_;
  media::AudioFifoPtr audioFifo_;
  std::vector<float> deinterleaved_;
  AudioClockPlacement audioPlacement_;  // in movie samples, the priming included
  std::int64_t audioFramePts_ = 0;      // of the next frame the encoder gets
  std::int64_t lastKeyPts_ = AV_NOPTS_VALUE;

  std::jthread worker_;  // last: started when everything it uses exists, stopped first
};

}  // namespace zividadaz
