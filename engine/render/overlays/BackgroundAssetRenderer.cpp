#include "engine/render/overlays/BackgroundAssetRenderer.h"

#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <variant>

#include "engine/graphics/PictureFile.h"
#include "engine/graphics/SeparableResampler.h"
#include "engine/media/BgraConverter.h"
#include "engine/media/MediaSourceInfo.h"
#include "engine/media/StillPictureDecoding.h"
#include "engine/render/overlays/FrameGeometry.h"
#include "engine/render/composition/PackageFile.h"

namespace zividadaz {

using graphics::RgbaColor;

namespace {

struct Accent {
  double x;  // fractions of the extent
  double y;
  double radius;  // fraction of the extent's width, for both directions
  RgbaColor colour;
};

struct WallpaperLook {
  RgbaColor start;
  RgbaColor end;
  std::array<Accent, 2> accents;
};

WallpaperLook lookOf(BuiltInWallpaperStyle id) {
  switch (id) {
    case BuiltInWallpaperStyle::aurora:
      return {{0.03, 0.11, 0.22, 1}, {0.08, 0.20, 0.39, 1},
              {Accent{0.18, 0.82, 0.55, {0.09, 0.78, 0.72, 0.90}}, Accent{0.82, 0.28, 0.48, {0.98, 0.56, 0.38, 0.72}}}};
    case BuiltInWallpaperStyle::ember:
      return {{0.15, 0.08, 0.08, 1}, {0.39, 0.12, 0.06, 1},
              {Accent{0.24, 0.26, 0.62, {1.00, 0.76, 0.32, 0.76}}, Accent{0.78, 0.78, 0.52, {0.89, 0.24, 0.16, 0.68}}}};
    case BuiltInWallpaperStyle::tide:
      return {{0.03, 0.14, 0.14, 1}, {0.09, 0.31, 0.29, 1},
              {Accent{0.14, 0.48, 0.52, {0.27, 0.85, 0.78, 0.72}}, Accent{0.84, 0.18, 0.42, {0.55, 0.92, 0.95, 0.58}}}};
    case BuiltInWallpaperStyle::graphite:
      break;
  }
  return {{0.06, 0.07, 0.10, 1}, {0.16, 0.18, 0.23, 1},
          {Accent{0.20, 0.18, 0.45, {0.34, 0.39, 0.47, 0.38}}, Accent{0.72, 0.72, 0.56, {0.20, 0.23, 0.28, 0.32}}}};
}

// Diagonal from the extent's lower-left to its upper-right corner.
void drawGradient(const RgbaColor& start, const RgbaColor& end, const Rect2D& extent,
                  const graphics::PlaneMapping& mapping, graphics::BgraView target) {
  graphics::fillLinearGradient(target, mapping, {extent.minX(), extent.minY()}, start, {extent.maxX(), extent.maxY()},
                               end);
}

void drawWallpaper(BuiltInWallpaperStyle id, const Rect2D& extent, const graphics::PlaneMapping& mapping,
                   graphics::BgraView target) {
  const WallpaperLook look = lookOf(id);
  drawGradient(look.start, look.end, extent, mapping, target);
  for (const Accent& accent : look.accents) {
    const Vec2 centre{extent.minX() + accent.x * extent.width, extent.minY() + accent.y * extent.height};
    graphics::drawRadialGlow(target, mapping, centre, std::max(accent.radius * extent.width, 1.0), accent.colour);
  }
}

void premultiply(media::VideoFrame& frame) {
  for (int y = 0; y < frame.height(); ++y) {
    std::uint8_t* row = frame.row(y);
    for (int x = 0; x < frame.width(); ++x) {
      std::uint8_t* p = row + 4 * x;
      const unsigned a = p[3];
      if (a == 255) continue;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * a + 127) / 255);
    }
  }
}

// The picture scaled to fill `extent` (centred, cut on one axis), resampled once to the target.
void drawPicture(const media::VideoFrame& picture, const Rect2D& extent, const graphics::PlaneMapping& mapping,
                 graphics::BgraView target) {
  const double width = picture.width();
  const double height = picture.height();
  const Rect2D fill = aspectFillRect({width, height}, extent);
  const double scale = fill.width / width;
  // Target pixel -> plane -> picture (y-up) -> picture rows.
  const graphics::AxisMap x{mapping.x.scale / scale, (mapping.x.offset - fill.x) / scale};
  const graphics::AxisMap yUp{mapping.y.scale / scale, (mapping.y.offset - fill.y) / scale};
  const graphics::AxisMap rows = graphics::sourceRowsFromYUp(yUp, height);
  graphics::ResampleScratch scratch;
  graphics::resample({picture.data(), picture.width(), picture.height(), picture.stride()}, target,
                     {0, 0, target.width, target.height}, {x, 0, width}, {rows, 0, height}, scratch);
}

// Pictures are read one at a time in the whole program (the export's workers, the preview's
// compositor, the editor's checks and swatches): however many are read at once, together they
// cost what the largest of them costs alone.
std::mutex& pictureReadingTurn() {
  static std::mutex turn;
  return turn;
}

// The decoded picture of `file` and the converter that turns it into the BGRA picture shown, or
// none when the picture is refused or unreadable. Called in the reading turn.
struct DecodedPicture {
  media::FramePtr frame;
  std::unique_ptr<media::BgraConverter> converter;
};

std::optional<DecodedPicture> decodePicture(const std::filesystem::path& file) {
  // The file is refused before it is read when its header states a picture too large, or it
  // holds more bytes than its picture can need; the decoder then holds the picture to the size
  // the header states, whatever the data holds.
  std::optional<graphics::PictureFile> read = graphics::readPictureFile(file, BackgroundAssetRenderer::kPictureBounds);
  if (!read) return std::nullopt;
  try {
    const graphics::PictureSize stated = read->header.size;
    DecodedPicture decoded;
    decoded.frame = media::decodeStillPicture(read->header.format, std::move(read->bytes),
                                              static_cast<int>(stated.width), static_cast<int>(stated.height));
    media::VideoTrackInfo track;
    track.width = decoded.frame->width;
    track.height = decoded.frame->height;
    if (decoded.frame->sample_aspect_ratio.num > 0 && decoded.frame->sample_aspect_ratio.den > 0) {
      track.sampleAspectRatio = decoded.frame->sample_aspect_ratio;
    }
    decoded.converter = std::make_unique<media::BgraConverter>(track);
    // Pixels stated as far from square make a picture far wider than its header states.
    const graphics::PictureSize shown{static_cast<std::uint32_t>(decoded.converter->outputWidth()),
                                      static_cast<std::uint32_t>(decoded.converter->outputHeight())};
    if (!BackgroundAssetRenderer::kPictureBounds.admits(shown)) return std::nullopt;
    return decoded;
  } catch (const std::exception&) {
    // An unreadable picture is drawn as the fallback; the caller shows no error.
    return std::nullopt;
  }
}

}  // namespace

LoadedPicture BackgroundAssetRenderer::loadPicture(const std::filesystem::path& file) {
  std::unique_lock turn(pictureReadingTurn());
  std::optional<DecodedPicture> decoded = decodePicture(file);
  if (!decoded) return {};
  try {
    media::VideoFrame frame =
        media::VideoFrame::allocate(decoded->converter->outputWidth(), decoded->converter->outputHeight());
    decoded->converter->convert(*decoded->frame, frame);
    decoded.reset();
    premultiply(frame);
    return {std::move(turn), std::move(frame)};
  } catch (const std::exception&) {
    return {};
  }
}

bool BackgroundAssetRenderer::canLoadPicture(const std::filesystem::path& file) {
  const std::lock_guard turn(pictureReadingTurn());
  return decodePicture(file).has_value();
}

void BackgroundAssetRenderer::draw(const BackgroundStyle& style, const Rect2D& extent,
                                   const graphics::PlaneMapping& mapping, const std::filesystem::path& packageRoot,
                                   graphics::BgraView target) {
  if (target.empty()) return;
  if (const auto* solid = std::get_if<BackgroundStyle::Solid>(&style.value)) {
    graphics::fillSolid(target, RgbaColor::fromHex(solid->colorHex).value_or(kFallbackPrimary));
  } else if (const auto* gradient = std::get_if<BackgroundStyle::Gradient>(&style.value)) {
    drawGradient(RgbaColor::fromHex(gradient->startHex).value_or(kFallbackPrimary),
                 RgbaColor::fromHex(gradient->endHex).value_or(kFallbackSecondary), extent, mapping, target);
  } else if (const auto* wallpaper = std::get_if<BackgroundStyle::Wallpaper>(&style.value)) {
    drawWallpaper(wallpaper->id, extent, mapping, target);
  } else if (const auto* image = std::get_if<BackgroundStyle::Image>(&style.value)) {
    const PackageFile file = resolvePackageFile(image->path, packageRoot);
    LoadedPicture picture;
    if (file.isOpenable()) picture = loadPicture(file.location);
    if (picture && picture->width() > 0 && picture->height() > 0) {
      drawPicture(*picture, extent, mapping, target);
    } else {
      drawGradient(kFallbackPrimary, kFallbackSecondary, extent, mapping, target);
    }
  }
}

}  // namespace zividadaz
