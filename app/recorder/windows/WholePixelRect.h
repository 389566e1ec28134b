#pragma once

#include <QRect>

#include <cmath>

#include "engine/support/values/Rect2D.h"

namespace zividadaz::app {

// A window frame in whole pixels (X11 root coordinates), each side rounded to the nearest one.
inline QRect wholePixelRect(const Rect2D& rect) {
  return QRect(static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
               static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height)));
}

// A window frame as a rectangle of doubles.
inline Rect2D rectOf(const QRect& rect) {
  return Rect2D{static_cast<double>(rect.x()), static_cast<double>(rect.y()), static_cast<double>(rect.width()),
                static_cast<double>(rect.height())};
}

}  // namespace zividadaz::app
