#include "engine/media/BgraConverter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace zividadaz::media {
namespace {

// The swscale matrix of a picture: its own where swscale knows it, BT.709 where the picture
// names none (screen recordings and most HD sources are BT.709; swscale alone would pick BT.601).
int colorspaceOf(const AVFrame& picture) {
  switch (picture.colorspace) {
    case AVCOL_SPC_FCC:
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
    case AVCOL_SPC_SMPTE240M:
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
      return picture.colorspace;
    default:
      return SWS_CS_ITU709;
  }
}

bool isFullRange(const AVFrame& picture) {
  switch (static_cast<AVPixelFormat>(picture.format)) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
      return true;
    default:
      return picture.color_range == AVCOL_RANGE_JPEG;
  }
}

}  // namespace

BgraConverter::BgraConverter(const VideoTrackInfo& track)
    : uprightWidth_(std::max(1, static_cast<int>(std::lround(track.squarePixelWidth())))),
      uprightHeight_(std::max(1, track.height)),
      turns_(track.transform.clockwiseQuarterTurns()) {}

void BgraConverter::convert(const AVFrame& picture, VideoFrame& target) {
  if (turns_ == 0) {
    scale(picture, target);
    return;
  }
  if (scratch_.empty()) scratch_ = VideoFrame::allocate(uprightWidth_, uprightHeight_);
  scale(picture, scratch_);
  turnBgra(scratch_, turns_, target);
}

void BgraConverter::scale(const AVFrame& picture, VideoFrame& target) {
  const int colorspace = colorspaceOf(picture);
  const int fullRange = isFullRange(picture) ? 1 : 0;
  // swscale's own cache compares flags it changes itself for some sources (4:4:4, odd widths),
  // so it would build a context per picture; the stream's pictures share one, made again only
  // when their size or format changes.
  if (!context_ || picture.width != sourceWidth_ || picture.height != sourceHeight_ ||
      picture.format != sourceFormat_) {
    context_.reset(sws_getContext(picture.width, picture.height, static_cast<AVPixelFormat>(picture.format),
                                  uprightWidth_, uprightHeight_, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr,
                                  nullptr));
    if (!context_) throw FfmpegError("sws_getContext", AVERROR(EINVAL));
    sourceWidth_ = picture.width;
    sourceHeight_ = picture.height;
    sourceFormat_ = picture.format;
    colorspace_ = -1;
  }
  SwsContext* context = context_.get();
  if (colorspace != colorspace_ || fullRange != fullRange_) {
    const int* coefficients = sws_getCoefficients(colorspace);
    // Fails only for sources that are not YUV, which need no matrix.
    sws_setColorspaceDetails(context, coefficients, fullRange, coefficients, 1, 0, 1 << 16, 1 << 16);
    colorspace_ = colorspace;
    fullRange_ = fullRange;
  }
  std::uint8_t* planes[4] = {target.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {target.stride(), 0, 0, 0};
  checkFfmpeg(sws_scale(context, picture.data, picture.linesize, 0, picture.height, planes, strides), "sws_scale");
}

void turnBgra(const VideoFrame& source, int quarterTurns, VideoFrame& target) {
  const int width = source.width();
  const int height = source.height();
  for (int ty = 0; ty < target.height(); ++ty) {
    auto* out = reinterpret_cast<std::uint32_t*>(target.row(ty));
    for (int tx = 0; tx < target.width(); ++tx) {
      int sx = 0;
      int sy = 0;
      switch (quarterTurns) {
        case 1:
          sx = ty, sy = height - 1 - tx;
          break;
        case 2:
          sx = width - 1 - tx, sy = height - 1 - ty;
          break;
        default:
          sx = width - 1 - ty, sy = tx;
          break;
      }
      std::uint32_t pixel;
      std::memcpy(&pixel, source.row(sy) + static_cast<std::ptrdiff_t>(sx) * 4, sizeof pixel);
      out[tx] = pixel;
    }
  }
}

}  // namespace zividadaz::media
