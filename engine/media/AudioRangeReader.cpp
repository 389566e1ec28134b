#include "engine/media/AudioRangeReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include "engine/media/MediaTime.h"
#include "engine/media/MovieFragments.h"
#include "engine/media/StreamDecoding.h"

namespace zividadaz::media {
namespace {

// Decoding starts this long before a stretch: the first frames after a seek lack the overlap
// of the frame before them and come out wrong.
constexpr double kPrerollSeconds = 0.1;
// Silence is fed to the converter in blocks of this many input samples, so a long gap never
// makes one large buffer.
constexpr int kSilenceSamples = 4096;
constexpr int kMaxChannels = 64;

}  // namespace

AudioRangeReader::AudioRangeReader(const std::filesystem::path& file, int streamIndex, AudioFormat output,
                                   DamagedData damaged)
    : file_(file),
      input_(openMediaInput(file)),
      packet_(av_packet_alloc()),
      decoded_(allocateFrame()),
      converted_(allocateFrame()),
      silence_(allocateFrame()),
      streamIndex_(streamIndex),
      output_(output),
      damaged_(damaged) {
  if (!packet_) throw FfmpegError("av_packet_alloc", AVERROR(ENOMEM));
  if (output.sampleRate <= 0 || output.channels <= 0 || output.channels > kMaxChannels) {
    throw FfmpegError("audio output format", AVERROR(EINVAL));
  }
  codec_ = openStreamDecoder(*input_, streamIndex, AVMEDIA_TYPE_AUDIO, 1);
  const AVStream& stream = *input_->streams[streamIndex];
  timeBase_ = stream.time_base;
  originTicks_ = input_->start_time == AV_NOPTS_VALUE ? 0 : rescaleTicks(input_->start_time, AV_TIME_BASE_Q, timeBase_);
  // Where reading from the very start begins: the stream's first packet, which lies before its
  // start time when it holds the encoder's priming samples. A seek to the start time itself
  // would skip that packet, and the first frame decoded would lack its overlap.
  streamStartTicks_ = stream.start_time == AV_NOPTS_VALUE ? originTicks_ : stream.start_time;
  if (avformat_index_get_entries_count(&stream) > 0) {
    streamStartTicks_ = std::min(streamStartTicks_, avformat_index_get_entry(input_->streams[streamIndex], 0)->timestamp);
  }
  inputRate_ = codec_->sample_rate;
  inputFormat_ = codec_->sample_fmt;
  // FFmpeg's zero channel order: the stream tells only how many channels it has, so the usual
  // layout for that count stands in.
  if (codec_->ch_layout.order == AVChannelOrder{}) {
    av_channel_layout_default(&inputLayout_, codec_->ch_layout.nb_channels);
  } else {
    checkFfmpeg(av_channel_layout_copy(&inputLayout_, &codec_->ch_layout), "av_channel_layout_copy");
  }
  if (inputRate_ <= 0 || inputFormat_ == AV_SAMPLE_FMT_NONE || inputLayout_.nb_channels <= 0 ||
      inputLayout_.nb_channels > kMaxChannels) {
    throw FfmpegError("audio stream format", AVERROR_INVALIDDATA);
  }
  silence_->format = inputFormat_;
  silence_->sample_rate = inputRate_;
  checkFfmpeg(av_channel_layout_copy(&silence_->ch_layout, &inputLayout_), "av_channel_layout_copy");
  silence_->nb_samples = kSilenceSamples;
  checkFfmpeg(av_frame_get_buffer(silence_.get(), 0), "av_frame_get_buffer");
  av_samples_set_silence(silence_->extended_data, 0, kSilenceSamples, inputLayout_.nb_channels, inputFormat_);
}

AudioRangeReader::~AudioRangeReader() { av_channel_layout_uninit(&inputLayout_); }

void AudioRangeReader::start(double startSeconds, double endSeconds) {
  const AVRational sampleBase{1, inputRate_};
  const std::int64_t first = ticksFromSeconds(std::max(startSeconds, 0.0), sampleBase);
  const std::int64_t last = ticksFromSeconds(endSeconds, sampleBase);
  nextSample_ = first == AV_NOPTS_VALUE ? 0 : first;
  endSample_ = last == AV_NOPTS_VALUE ? nextSample_ : std::max(last, nextSample_);
  delivered_ = 0;
  openConverter();
  const double from = startSeconds - kPrerollSeconds;
  seekTo(from > 0 ? originTicks_ + ticksFromSeconds(from, timeBase_) : streamStartTicks_);
}

void AudioRangeReader::seekTo(std::int64_t ticks) {
  constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();
  const std::int64_t target = std::max(ticks, streamStartTicks_);
  checkFfmpeg(avformat_seek_file(input_.get(), streamIndex_, kEarliest, target, target, 0), "avformat_seek_file");
  avcodec_flush_buffers(codec_.get());
  av_frame_unref(decoded_.get());
  holding_ = false;
  streamEnded_ = false;
  decoding_ = {};
  drained_ = false;
  checkLanding_ = true;
  soughtToStart_ = target <= streamStartTicks_;
}

void AudioRangeReader::openConverter() {
  SwrContext* raw = nullptr;
  AVChannelLayout outputLayout{};
  av_channel_layout_default(&outputLayout, output_.channels);
  const int made = swr_alloc_set_opts2(&raw, &outputLayout, AV_SAMPLE_FMT_FLTP, output_.sampleRate, &inputLayout_,
                                       inputFormat_, inputRate_, 0, nullptr);
  av_channel_layout_uninit(&outputLayout);
  converter_.reset(raw);
  checkFfmpeg(made, "swr_alloc_set_opts2");
  // swresample spreads mono at -3 dB to each side and sums stereo to mono at -3 dB each; a
  // mono recording should sound as loud in a stereo export, and a stereo one in a mono export.
  if (inputLayout_.nb_channels == 1 && output_.channels == 2) {
    const double spread[] = {1.0, 1.0};
    checkFfmpeg(swr_set_matrix(converter_.get(), spread, 1), "swr_set_matrix");
  } else if (inputLayout_.nb_channels == 2 && output_.channels == 1) {
    const double average[] = {0.5, 0.5};
    checkFfmpeg(swr_set_matrix(converter_.get(), average, 2), "swr_set_matrix");
  }
  checkFfmpeg(swr_init(converter_.get()), "swr_init");
}

const AVFrame* AudioRangeReader::next() {
  converted_->nb_samples = 0;
  while (converted_->nb_samples == 0) {
    if (drained_) return nullptr;
    if (!holding_) {
      if (nextSample_ >= endSample_ || streamEnded_) {
        convert(nullptr, 0, 0);
        drained_ = true;
        continue;
      }
      if (!decodeNext()) {
        if (damaged_ == DamagedData::fail) checkEndedByDesign();
        streamEnded_ = true;
        continue;
      }
      if (!matchesInput(*decoded_)) {
        av_frame_unref(decoded_.get());
        continue;
      }
      holding_ = true;
    }
    const AVFrame& frame = *decoded_;
    const std::int64_t frameStart = startSampleOf(frame);
    const std::int64_t frameEnd = frameStart + frame.nb_samples;
    if (checkLanding_) {
      checkLanding_ = false;
      if (frameStart > nextSample_ && !soughtToStart_) {
        // The seek landed past the stretch (a coarse index): read from the start instead.
        seekTo(streamStartTicks_);
        continue;
      }
    }
    if (frameEnd <= nextSample_ || nextSample_ >= endSample_) {
      holding_ = false;
      continue;
    }
    if (frameStart > nextSample_) {
      const auto gap = static_cast<int>(std::min<std::int64_t>(std::min(frameStart, endSample_) - nextSample_,
                                                                kSilenceSamples));
      convert(nullptr, 0, gap);
      nextSample_ += gap;
      continue;
    }
    const auto offset = static_cast<int>(nextSample_ - frameStart);
    const auto count = static_cast<int>(std::min(frameEnd, endSample_) - nextSample_);
    convert(&frame, offset, count);
    nextSample_ += count;
    holding_ = false;
  }
  converted_->pts = delivered_;
  delivered_ += converted_->nb_samples;
  return converted_.get();
}

void AudioRangeReader::convert(const AVFrame* frame, int offset, int count) {
  // Without input (count 0) the converter gives up what it still holds.
  const int capacity = std::max(swr_get_out_samples(converter_.get(), count), 1);
  reserveAudioFrame(*converted_, output_, capacity);
  std::array<const std::uint8_t*, kMaxChannels> planes{};
  const std::uint8_t* const* input = nullptr;
  if (count > 0) {
    const AVFrame& source = frame != nullptr ? *frame : *silence_;
    const int bytes = av_get_bytes_per_sample(inputFormat_);
    const bool planar = av_sample_fmt_is_planar(inputFormat_) != 0;
    const int planeCount = planar ? inputLayout_.nb_channels : 1;
    const int step = planar ? bytes : bytes * inputLayout_.nb_channels;
    for (int p = 0; p < planeCount; ++p) planes[p] = source.extended_data[p] + static_cast<std::ptrdiff_t>(offset) * step;
    input = planes.data();
  }
  const int produced =
      swr_convert(converter_.get(), converted_->extended_data, capacity, const_cast<const std::uint8_t**>(input), count);
  converted_->nb_samples = checkFfmpeg(produced, "swr_convert");
}

bool AudioRangeReader::decodeNext() {
  return !streamEnded_ && decodeNextFrame(*input_, *codec_, *packet_, streamIndex_, *decoded_, decoding_, damaged_);
}

void AudioRangeReader::checkEndedByDesign() const {
  if (decoding_.readError < 0 && decoding_.readError != AVERROR_EOF) {
    throw FfmpegError("Reading the audio stream", decoding_.readError);
  }
  if (packetsStoppedShort(*input_->streams[streamIndex_], decoding_)) {
    throw DamagedMediaError("Reading the audio stream (its data stops before its index ends)", AVERROR_EOF);
  }
  // A fragmented file cut inside a fragment's table ends where its index does: only the boxes
  // tell that more was written.
  if (stopsInsideAFragment(file_)) throw DamagedMediaError("Reading the audio stream (the file stops inside a fragment)", AVERROR_EOF);
}

bool AudioRangeReader::matchesInput(const AVFrame& frame) const noexcept {
  return frame.sample_rate == inputRate_ && frame.format == inputFormat_ &&
         frame.ch_layout.nb_channels == inputLayout_.nb_channels;
}

std::int64_t AudioRangeReader::startSampleOf(const AVFrame& frame) const noexcept {
  const std::int64_t ticks = frame.pts != AV_NOPTS_VALUE ? frame.pts : frame.best_effort_timestamp;
  // A frame without a time follows the one before it.
  if (ticks == AV_NOPTS_VALUE) return nextSample_;
  return rescaleTicks(ticks - originTicks_, timeBase_, AVRational{1, inputRate_});
}

}  // namespace zividadaz::media
