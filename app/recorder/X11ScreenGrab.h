#pragma once

#include <QImage>

#include "engine/support/Rect2D.h"

namespace zividadaz::app {

// What the X server ($DISPLAY) shows in `rootRect` (root coordinates, rounded to whole pixels) as
// an opaque image, read straight from the root window: no compositor needed. Parts outside the
// screen are black. Throws `XcbError` without an X server or for a depth other than 24 or 32.
// Any thread (it opens its own connection). An area wholly on the screen comes back in the grab's
// shared memory itself, which the image releases when its last copy goes.
QImage grabRootArea(const Rect2D& rootRect);

}  // namespace zividadaz::app
