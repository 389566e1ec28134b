#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/graphics/BgraView.h"
#include "engine/graphics/GradientFill.h"
#include "engine/graphics/PictureHeader.h"
#include "engine/graphics/RgbaColor.h"
#include "engine/media/VideoFrame.h"
#include "engine/render/overlays/LoadedPicture.h"
#include "engine/support/values/Rect2D.h"
#include "engine/timeline/styles/BackgroundStyle.h"

namespace zividadaz {

// Draws the background that framing shows around the picture: a solid colour, a diagonal
// two-colour gradient, a built-in wallpaper (a gradient with two soft glows) or a picture of the
// project scaled to fill. Never fails: unparsable colour text or an unreadable picture falls back
// to fixed dark blues, silently. Drawn once per export into the framing plate, straight at
// output size (the caller's mapping places the framed picture's plane on the target).
struct BackgroundAssetRenderer {
  static constexpr graphics::RgbaColor kFallbackPrimary{0.07, 0.10, 0.20, 1};
  static constexpr graphics::RgbaColor kFallbackSecondary{0.20, 0.30, 0.45, 1};

  // Fills every pixel of `target` with `style` laid over `extent` (a rectangle of the plane, y-up).
  // An image path is resolved inside `packageRoot` as the edit model's file paths are.
  static void draw(const BackgroundStyle& style, const Rect2D& extent, const graphics::PlaneMapping& mapping,
                   const std::filesystem::path& packageRoot, graphics::BgraView target);

  // The largest picture a project may name (background, watermark, picture annotation): any
  // camera's photo of today (up to 64 megapixels), at most 256 MB as BGRA. A larger one is
  // refused from its header, before anything is decoded, as an unreadable one is.
  static constexpr graphics::PictureBounds kPictureBounds{16384, std::uint64_t{8192} * 8192};

  // The picture of an image file as premultiplied BGRA, or none when it cannot be read, its
  // header states no size or a size beyond `kPictureBounds`, its file holds more bytes than such a
  // picture can need (`graphics::readPictureFile`, which also leaves out what a PNG carries beside
  // its picture), or its data holds another picture than its header states: more or fewer rows of
  // a PNG, a picture decoded at another size, which its decoder refuses before allocating it when
  // it is larger, or a picture its decoder finds damaged, such as a JPEG cut short
  // (`media::decodeStillPicture`). Pictures are read and held one at a time in the whole program
  // (`LoadedPicture`) and nothing but the result is kept, so pictures cost at most one file's
  // bytes, its decoded picture and its BGRA copy, all within the bounds, however many threads
  // read them. Any thread; one picture at a time on each.
  static LoadedPicture loadPicture(const std::filesystem::path& file);

  // Whether `loadPicture` would give a picture, at the cost of reading and decoding it but not of
  // its BGRA copy, in the same turn. Any thread, holding no picture.
  static bool canLoadPicture(const std::filesystem::path& file);
};

}  // namespace zividadaz
