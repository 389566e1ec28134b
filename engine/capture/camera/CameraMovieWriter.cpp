#include "engine/capture/camera/CameraMovieWriter.h"

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "engine/media/MediaTime.h"
#include "engine/media/Yuv420Converter.h"

namespace zividadaz {
namespace {

constexpr AVRational kVideoTimeBase{1, 90000};
// A key frame, and so a fragment, at least this often.
constexpr std::int64_t kKeyFrameIntervalTicks = 90000;
constexpr const char* kFragmentedMovieFlags = "frag_keyframe+empty_moov+default_base_moof";

AVRational framesPerSecondOf(const AVStream& stream) {
  if (stream.avg_frame_rate.num > 0 && stream.avg_frame_rate.den > 0) return stream.avg_frame_rate;
  if (stream.r_frame_rate.num > 0 && stream.r_frame_rate.den > 0) return stream.r_frame_rate;
  return AVRational{30, 1};
}

}  // namespace

CameraMovieWriter::CameraMovieWriter(const AVStream& stream)
    : inputTimeBase_(stream.time_base),
      decoded_(media::allocateFrame()),
      converted_(media::allocateFrame()),
      packet_(av_packet_alloc()) {
  if (!packet_) throw media::FfmpegError("Allocating a packet", AVERROR(ENOMEM));
  const AVCodecParameters& parameters = *stream.codecpar;
  const AVCodec* codec = avcodec_find_decoder(parameters.codec_id);
  if (codec == nullptr) throw media::FfmpegError("Finding the camera's decoder", AVERROR_DECODER_NOT_FOUND);
  decoder_.reset(avcodec_alloc_context3(codec));
  if (!decoder_) throw media::FfmpegError("Allocating the camera's decoder", AVERROR(ENOMEM));
  media::checkFfmpeg(avcodec_parameters_to_context(decoder_.get(), &parameters), "Opening the camera's decoder");
  decoder_->pkt_timebase = stream.time_base;
  media::checkFfmpeg(avcodec_open2(decoder_.get(), codec, nullptr), "Opening the camera's decoder");
  if (parameters.width <= 0 || parameters.height <= 0) {
    throw media::FfmpegError("Reading the camera's picture size", AVERROR_INVALIDDATA);
  }

  media::H264EncoderSettings settings;
  settings.width = media::evenPictureSide(parameters.width);
  settings.height = media::evenPictureSide(parameters.height);
  settings.timeBase = kVideoTimeBase;
  settings.framesPerSecond = framesPerSecondOf(stream);
  settings.tune = "zerolatency";
  encoder_.emplace(media::MediaEncoder::h264(settings));

  converted_->format = AV_PIX_FMT_YUV420P;
  converted_->width = settings.width;
  converted_->height = settings.height;
  media::tagBt709LimitedRange(*converted_);
  media::checkFfmpeg(av_frame_get_buffer(converted_.get(), 64), "Allocating a picture");
}

void CameraMovieWriter::open(const std::filesystem::path& file) {
  muxer_.emplace(file, "mov");
  const AVRational rate = encoder_->context().framerate;
  const std::int64_t frameTicks =
      rate.num > 0 && rate.den > 0 ? av_rescale_q(1, av_inv_q(rate), kVideoTimeBase) : kVideoTimeBase.den / 30;
  stream_ = muxer_->addStream(encoder_->context(), frameTicks);
  media::Dictionary options;
  options.set("movflags", kFragmentedMovieFlags);
  muxer_->start(options);
}

bool CameraMovieWriter::write(const AVPacket& packet) {
  media::checkFfmpeg(avcodec_send_packet(decoder_.get(), &packet), "Decoding a camera picture");
  bool wrote = false;
  while (true) {
    const int result = avcodec_receive_frame(decoder_.get(), decoded_.get());
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) break;
    media::checkFfmpeg(result, "Decoding a camera picture");
    wrote = encodePicture(*decoded_) || wrote;
    av_frame_unref(decoded_.get());
  }
  return wrote;
}

bool CameraMovieWriter::encodePicture(const AVFrame& picture) {
  const std::int64_t inputPts = picture.best_effort_timestamp != AV_NOPTS_VALUE ? picture.best_effort_timestamp
                                                                               : picture.pts;
  if (inputPts == AV_NOPTS_VALUE) return false;
  if (firstPts_ == AV_NOPTS_VALUE) firstPts_ = inputPts;
  const std::int64_t pts = media::rescaleTicks(inputPts - firstPts_, inputTimeBase_, kVideoTimeBase);
  // The encoder needs rising times.
  if (lastPts_ != AV_NOPTS_VALUE && pts <= lastPts_) return false;

  // Cached: rebuilt only when the device changes its format.
  SwsContext* previous = scaler_.release();
  scaler_.reset(sws_getCachedContext(previous, picture.width, picture.height,
                                     static_cast<AVPixelFormat>(picture.format), converted_->width,
                                     converted_->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scaler_) throw media::FfmpegError("Preparing the camera picture conversion", AVERROR(EINVAL));
  if (scaler_.get() != previous) {
    // swscale assumes BT.601 unless told; the movie is BT.709 limited range.
    const bool fullRange = picture.color_range == AVCOL_RANGE_JPEG || picture.format == AV_PIX_FMT_YUVJ420P ||
                           picture.format == AV_PIX_FMT_YUVJ422P || picture.format == AV_PIX_FMT_YUVJ444P;
    const int sourceSpace = picture.colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
    sws_setColorspaceDetails(scaler_.get(), sws_getCoefficients(sourceSpace), fullRange ? 1 : 0,
                             sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
  }
  media::checkFfmpeg(av_frame_make_writable(converted_.get()), "Preparing a camera picture");
  sws_scale(scaler_.get(), picture.data, picture.linesize, 0, picture.height, converted_->data,
            converted_->linesize);
  converted_->pts = pts;
  const bool keyDue = lastKeyPts_ == AV_NOPTS_VALUE || pts - lastKeyPts_ >= kKeyFrameIntervalTicks;
  converted_->pict_type = keyDue ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  if (keyDue) lastKeyPts_ = pts;
  encoder_->send(converted_.get());
  writePackets();
  lastPts_ = pts;
  return true;
}

void CameraMovieWriter::writePackets() {
  while (encoder_->receive(*packet_)) {
    const bool key = (packet_->flags & AV_PKT_FLAG_KEY) != 0;
    muxer_->write(*packet_, stream_);
    // A fragment ends at each key frame: push it to the file so a killed process keeps it.
    if (key) muxer_->flush();
  }
}

void CameraMovieWriter::finish() {
  encoder_->send(nullptr);
  writePackets();
  muxer_->finish();
}

}  // namespace zividadaz
