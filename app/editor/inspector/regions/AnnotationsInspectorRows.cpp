#include "app/editor/inspector/regions/AnnotationsInspectorRows.h"

#include <cstdio>
#include <utility>

#include "engine/support/text/TextTrimming.h"

namespace zividadaz::app {

std::string AnnotationsInspectorRows::activeCount(std::size_t count) { return std::to_string(count) + " active"; }

std::string AnnotationsInspectorRows::title(std::size_t index) { return "Annotation " + std::to_string(index + 1); }

std::string AnnotationsInspectorRows::subtitle(const AnnotationRegion& region) {
  char length[48];
  std::snprintf(length, sizeof length, "%.2fs", region.endTime - region.startTime);
  return std::string(typeLabel(region.type)) + " \u00B7 " + length;
}

std::string_view AnnotationsInspectorRows::typeLabel(AnnotationType type) {
  switch (type) {
    case AnnotationType::text:
      return "Text";
    case AnnotationType::image:
      return "Image";
    case AnnotationType::figure:
      return "Figure";
  }
  return "Text";
}

std::string_view AnnotationsInspectorRows::shapeLabel(AnnotationFigureShape shape) {
  switch (shape) {
    case AnnotationFigureShape::arrow:
      return "Arrow";
    case AnnotationFigureShape::rectangle:
      return "Rectangle";
    case AnnotationFigureShape::circle:
      return "Circle";
  }
  return "Arrow";
}

std::string_view AnnotationsInspectorRows::directionLabel(AnnotationArrowDirection direction) {
  switch (direction) {
    case AnnotationArrowDirection::up:
      return "Up";
    case AnnotationArrowDirection::down:
      return "Down";
    case AnnotationArrowDirection::left:
      return "Left";
    case AnnotationArrowDirection::right:
      return "Right";
    case AnnotationArrowDirection::upLeft:
      return "Up Left";
    case AnnotationArrowDirection::upRight:
      return "Up Right";
    case AnnotationArrowDirection::downLeft:
      return "Down Left";
    case AnnotationArrowDirection::downRight:
      return "Down Right";
  }
  return "Right";
}

AnnotationFigureData AnnotationsInspectorRows::shownFigure(const AnnotationRegion& region) {
  return region.figure.value_or(AnnotationFigureData{AnnotationFigureShape::arrow, AnnotationArrowDirection::right});
}

AnnotationRegion AnnotationsInspectorRows::withImagePath(AnnotationRegion region, std::string typed) {
  if (trimmingWhitespaceAndNewlines(typed).empty()) {
    region.imagePath.reset();
  } else {
    region.imagePath = std::move(typed);
  }
  return region;
}

AnnotationRegion AnnotationsInspectorRows::withShape(AnnotationRegion region, AnnotationFigureShape shape) {
  region.figure = AnnotationFigureData{shape, shownFigure(region).direction};
  return region;
}

AnnotationRegion AnnotationsInspectorRows::withDirection(AnnotationRegion region, AnnotationArrowDirection direction) {
  region.figure = AnnotationFigureData{shownFigure(region).shape, direction};
  return region;
}

}  // namespace zividadaz::app
