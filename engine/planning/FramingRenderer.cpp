#include "engine/planning/FramingRenderer.h"

#include "engine/support/values/Hasher.h"

namespace zividadaz {

FramingRenderState FramingRenderState::from(const FramingStyle& style) {
  return {style.padding, style.cornerRadius, style.shadow, style.background};
}

FramingRenderState FramingRenderState::fromJson(const JsonNode& node) {
  return {node.required<double>("contentPadding"), node.required<double>("cornerRadius"),
          node.required<ShadowStyle>("shadow"), node.required<BackgroundStyle>("background")};
}

void to_json(Json& json, const FramingRenderState& state) {
  json = Json{{"contentPadding", state.contentPadding},
              {"cornerRadius", state.cornerRadius},
              {"shadow", state.shadow},
              {"background", state.background}};
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::FramingRenderState>::operator()(
    const zividadaz::FramingRenderState& state) const noexcept {
  return zividadaz::Hasher()
      .add(state.contentPadding)
      .add(state.cornerRadius)
      .addHashable(state.shadow)
      .addHashable(state.background)
      .value();
}
