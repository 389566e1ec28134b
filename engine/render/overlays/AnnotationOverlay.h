#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/graphics/BgraView.h"
#include "engine/render/overlays/FrameLayout.h"
#include "engine/support/storage/FileStamp.h"
#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/tracks/AnnotationTrack.h"
#include "engine/timeline/styles/CropRegion.h"
#include "engine/timeline/styles/FramingStyle.h"

namespace zividadaz {

// The timed callouts of a project (text boxes, pictures in a framed panel, arrows, rectangles and
// circles) laid over the exported frames after the cursor and the key-press chips. A region's
// place and look do not change while it shows, so each is drawn once per export at output size
// (each picture decoded once, one at a time) and each frame only blends the ones active at its
// source time.
// Immutable after construction: any number of render threads draw with one overlay at once.
//
// Regions are placed relative to the crop and to the visible content inside the framing. A
// region that cannot be drawn (blank text, an unusable size) is left out; an unreadable picture
// shows its empty panel; unparsable colours take the default of their role.
class AnnotationOverlay {
 public:
  static constexpr double kLeastSide = 18;  // points, unless the content is smaller

  // A region that `earlier` (an overlay of the same project before an edit) drew alike keeps
  // its pixels: the same look at the same size, and for a picture the same file as it was then
  // (its last change and length), wherever the region now sits and whenever it shows. So an edit
  // draws again, and reads the picture of, only what it changed.
  AnnotationOverlay(std::span<const AnnotationRegion> regions, const CropRegion& crop, const FramingStyle& framing,
                    const FrameLayout& layout, const std::filesystem::path& packageRoot,
                    const AnnotationOverlay* earlier = nullptr);

  // Lays every region active at `sourceTime` (seconds; both ends inclusive) over `frame` (output
  // size; any other size is left alone), lowest first, moved with the framed picture when the
  // frame's window has moved by `pan`.
  void draw(graphics::BgraView frame, double sourceTime, FrameLayout::Pan pan = {}) const noexcept;

  // How many regions have something to draw.
  std::size_t layerCount() const noexcept { return layers_.size(); }

  // The regions in drawing order: by `zIndex`, then by the upper-case text of `id` (stable).
  static std::vector<const AnnotationRegion*> drawingOrder(std::span<const AnnotationRegion> regions);
  // Where a region sits in `content` (y-up points of the framed picture), or none when it would
  // be 1 point or less on a side.
  static std::optional<Rect2D> regionRect(const AnnotationRegion& region, const CropRegion& crop,
                                          const Rect2D& content);
  // The shaft of an arrow in `rect` (y-up).
  static std::pair<Vec2, Vec2> arrowEndpoints(const Rect2D& rect, AnnotationArrowDirection direction);
  // The alpha of a panel's black shadow.
  static double shadowAlpha(double shadowOpacity) noexcept;

 private:
  // What a layer's pixels are drawn from: the region's look, without its place, time and
  // stacking, the layer's size in output pixels and in points, and a picture's file as it was.
  struct LayerSource {
    AnnotationRegion look;
    int width = 0;
    int height = 0;
    Size2D points;
    std::filesystem::path picture;
    std::optional<FileStamp> pictureStamp;

    friend bool operator==(const LayerSource&, const LayerSource&) = default;
  };
  struct Layer {
    double startTime = 0;
    double endTime = 0;
    graphics::PixelRect area;
    // Shared with the overlays made from this one that draw the region alike.
    std::shared_ptr<const graphics::BgraImage> pixels;
    LayerSource source;
  };

  // The pixels of a layer drawn from `source`, none when this overlay has none.
  std::shared_ptr<const graphics::BgraImage> pixelsDrawnFrom(const LayerSource& source) const noexcept;

  int outputWidth_ = 0;
  int outputHeight_ = 0;
  graphics::PixelRect framed_;  // the framed picture's output pixels at rest, past the frame too
  std::vector<Layer> layers_;
};

}  // namespace zividadaz
