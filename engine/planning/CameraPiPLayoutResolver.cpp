#include "engine/planning/CameraPiPLayoutResolver.h"

#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

// The height when it is less than the width, else the width.
double shorterSide(double width, double height) { return height < width ? height : width; }

// A circle sits in a square box; a rounded rectangle in a 16:9 box.
double boxHeight(double width, CameraPiPShape shape) { return shape == CameraPiPShape::circle ? width : width * 9 / 16; }

Rect2D placeAtCorner(const Rect2D& canvas, CameraPiPAnchor anchor, double width, double height, double margin) {
  const bool left = anchor == CameraPiPAnchor::topLeft || anchor == CameraPiPAnchor::bottomLeft;
  const bool top = anchor == CameraPiPAnchor::topLeft || anchor == CameraPiPAnchor::topRight;
  return {
      .x = left ? canvas.minX() + margin : canvas.maxX() - margin - width,
      .y = top ? canvas.maxY() - margin - height : canvas.minY() + margin,
      .width = width,
      .height = height,
  };
}

// Smoothstep of the zoom amount (a scale of 2.2 or more counts fully) times the strength.
double focusReaction(double scale, double strength) {
  const double zoomAmount = clampValue((scale - 1) / 1.2, 0, 1);
  const double x = clampValue(strength, 0, 1) * zoomAmount;
  return x * x * (3 - 2 * x);
}

// The camera centre as 0..1 across the canvas. A centre with both components in 0..1 is taken as
// normalised already; otherwise each axis is read as a pixel position in the canvas.
Vec2 normalizedFocus(Vec2 focus, const Rect2D& canvas) {
  const auto inUnitRange = [](double v) { return v >= 0 && v <= 1; };
  if (inUnitRange(focus.x) && inUnitRange(focus.y)) return focus;
  const auto axis = [](double position, double origin, double length) {
    const double offset = position - origin;
    return clampValue(length > 1 ? offset / length : offset, 0, 1);
  };
  return {axis(focus.x, canvas.minX(), canvas.width), axis(focus.y, canvas.minY(), canvas.height)};
}

// Diagonally away from the focus (y up): a focus in the lower left, or exactly at the centre,
// sends the picture to the top right.
CameraPiPAnchor cornerAwayFrom(Vec2 focus) {
  const bool right = focus.x <= 0.5;
  const bool top = focus.y <= 0.5;
  if (top) return right ? CameraPiPAnchor::topRight : CameraPiPAnchor::topLeft;
  return right ? CameraPiPAnchor::bottomRight : CameraPiPAnchor::bottomLeft;
}

double towards(double from, double to, double amount) { return from + amount * (to - from); }

}  // namespace

Rect2D CameraPiPLayoutResolver::rect(const Rect2D& canvas, const CameraPiPStyle& style,
                                     const CameraTransform& camera) const {
  const double shorter = shorterSide(canvas.width, canvas.height);
  const double width = style.widthFraction * canvas.width;
  const Rect2D fixed = placeAtCorner(canvas, style.anchor, width, boxHeight(width, style.shape),
                                     style.marginFraction * shorter);
  if (style.layoutMode == CameraPiPLayoutMode::fixed) return fixed;

  const double reaction = focusReaction(camera.scale, style.focusReactionStrength);
  if (reaction <= 0.001) return fixed;

  const double marginFraction = clampUpper(style.marginFraction + 0.015 * reaction, 0.2);
  const double widthFraction = clampLower(style.widthFraction * (1 - 0.12 * reaction), 0.1);
  const double targetWidth = widthFraction * canvas.width;
  const Rect2D target = placeAtCorner(canvas, cornerAwayFrom(normalizedFocus(camera.center, canvas)), targetWidth,
                                      boxHeight(targetWidth, style.shape), marginFraction * shorter);
  return {
      .x = towards(fixed.x, target.x, reaction),
      .y = towards(fixed.y, target.y, reaction),
      .width = towards(fixed.width, target.width, reaction),
      .height = towards(fixed.height, target.height, reaction),
  };
}

double CameraPiPLayoutResolver::cornerRadius(const Rect2D& rect, const CameraPiPStyle& style) const {
  const double shorter = shorterSide(rect.width, rect.height);
  return style.shape == CameraPiPShape::circle ? shorter / 2 : style.cornerRadiusFraction * shorter;
}

}  // namespace zividadaz
