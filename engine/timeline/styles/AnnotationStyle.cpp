#include "engine/timeline/styles/AnnotationStyle.h"

#include "engine/support/values/Hasher.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {

AnnotationFigureData AnnotationFigureData::fromJson(const JsonNode& node) {
  return {node.required<AnnotationFigureShape>("shape"), node.required<AnnotationArrowDirection>("direction")};
}

AnnotationStyle AnnotationStyle::make(AnnotationStyle fields) {
  fields.fontSize = clampValue(fields.fontSize, 12, 96);
  fields.borderRadius = clampValue(fields.borderRadius, 0, 48);
  fields.strokeWidth = clampValue(fields.strokeWidth, 1, 18);
  fields.shadowOpacity = clampValue(fields.shadowOpacity, 0, 1);
  return fields;
}

AnnotationStyle AnnotationStyle::fromJson(const JsonNode& node) {
  return {
      .textColorHex = node.required<std::string>("textColorHex"),
      .fillColorHex = node.required<std::string>("fillColorHex"),
      .strokeColorHex = node.required<std::string>("strokeColorHex"),
      .fontSize = node.required<double>("fontSize"),
      .fontWeight = node.required<AnnotationFontWeight>("fontWeight"),
      .textAlignment = node.required<AnnotationTextAlignment>("textAlignment"),
      .borderRadius = node.required<double>("borderRadius"),
      .strokeWidth = node.required<double>("strokeWidth"),
      .shadowOpacity = node.required<double>("shadowOpacity"),
  };
}

void to_json(Json& json, const AnnotationFigureData& figure) {
  json = Json{{"shape", figure.shape}, {"direction", figure.direction}};
}

void to_json(Json& json, const AnnotationStyle& style) {
  json = Json{
      {"textColorHex", style.textColorHex},     {"fillColorHex", style.fillColorHex},
      {"strokeColorHex", style.strokeColorHex}, {"fontSize", style.fontSize},
      {"fontWeight", style.fontWeight},         {"textAlignment", style.textAlignment},
      {"borderRadius", style.borderRadius},     {"strokeWidth", style.strokeWidth},
      {"shadowOpacity", style.shadowOpacity},
  };
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::AnnotationFigureData>::operator()(
    const zividadaz::AnnotationFigureData& figure) const noexcept {
  return zividadaz::Hasher().add(zividadaz::rawValue(figure.shape)).add(zividadaz::rawValue(figure.direction)).value();
}

std::size_t std::hash<zividadaz::AnnotationStyle>::operator()(const zividadaz::AnnotationStyle& s) const noexcept {
  using zividadaz::rawValue;
  return zividadaz::Hasher()
      .add(s.textColorHex)
      .add(s.fillColorHex)
      .add(s.strokeColorHex)
      .add(s.fontSize)
      .add(rawValue(s.fontWeight))
      .add(rawValue(s.textAlignment))
      .add(s.borderRadius)
      .add(s.strokeWidth)
      .add(s.shadowOpacity)
      .value();
}
