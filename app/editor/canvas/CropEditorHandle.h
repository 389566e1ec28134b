#pragma once

#include <array>

#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/styles/CropRegion.h"

namespace zividadaz::app {

// The four corner handles of the crop editor, in drawing order. A handle moves its two edges and
// leaves the other two where they were.
enum class CropEditorHandle { topLeft, topRight, bottomLeft, bottomRight };

inline constexpr std::array<CropEditorHandle, 4> kCropEditorHandles{
    CropEditorHandle::topLeft, CropEditorHandle::topRight, CropEditorHandle::bottomLeft,
    CropEditorHandle::bottomRight};

// `rect` (view points, y down) with the handle's edges moved by `translation` and kept inside
// `bounds`; each side stays at least 5 % of `bounds`. The size clamp comes last, so a corner dragged
// past its opposite corner stops at the minimum size instead of flipping.
Rect2D resizedRect(CropEditorHandle handle, const Rect2D& rect, const Vec2& translation, const Rect2D& bounds);

// The crop moved by a drag of `translation` view points over the picture `sourceRect`, from the
// crop it had when the drag began; the region's own clamps stop it at the frame's edges without
// changing its size. View y grows downward, the region's upward.
CropRegion movedRegion(const CropRegion& origin, const Vec2& translation, const Rect2D& sourceRect);

}  // namespace zividadaz::app
