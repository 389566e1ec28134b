#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/project/CursorStateEvent.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/timeline/styles/CursorGlyphKind.h"
#include "engine/timeline/styles/CursorStyle.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

// How the drawn pointer looks at one instant. Positions are in the coordinates of the recorded
// events (normalised 0 to 1 across the recorded frame). Aggregate construction, field writes and
// JSON reading store values unchanged.
struct CursorFrameState {
  Vec2 position;
  bool visible = false;
  double opacity = 0;  // idle fade, or 0 while the recording says the system pointer was hidden
  double sizeMultiplier = 1;
  ClickHighlightStyle highlight = ClickHighlightStyle::none;  // none while no highlight runs
  double highlightProgress = 0;   // share of the running highlight left: 1 at the click, then down to 0
  double highlightIntensity = 0;  // 0 while no highlight runs
  Vec2 highlightPosition;         // the click's location, or the pointer position without a click
  CursorGlyphKind glyph = CursorGlyphKind::arrow;
  // The recorded system pointer image; renderers draw it instead of `glyph` when present.
  std::optional<CursorAppearance> appearance;
  CursorBodyStyle bodyStyle = CursorBodyStyle::pointer;
  bool bodyVisible = true;
  std::vector<Vec2> trailPoints;       // oldest first, the current position last
  std::vector<double> trailOpacities;  // one per trail point

  // The fields of a state, with a highlight position that may be left to `position`.
  struct Fields {
    Vec2 position;
    bool visible = false;
    double opacity = 0;
    double sizeMultiplier = 1;
    ClickHighlightStyle highlight = ClickHighlightStyle::none;
    double highlightProgress = 0;
    double highlightIntensity = 0;
    std::optional<Vec2> highlightPosition;  // absent means `position`
    CursorGlyphKind glyph = CursorGlyphKind::arrow;
    std::optional<CursorAppearance> appearance;
    CursorBodyStyle bodyStyle = CursorBodyStyle::pointer;
    bool bodyVisible = true;
    std::vector<Vec2> trailPoints;
    std::vector<double> trailOpacities;
  };

  // Clamps the opacity and both highlight numbers into [0, 1]; the rest is stored as given.
  static CursorFrameState make(Fields fields);

  friend bool operator==(const CursorFrameState&, const CursorFrameState&) = default;

  // Every key required except "appearance" (missing or null: none); no clamping.
  static CursorFrameState fromJson(const JsonNode& node);
};

// Keys are the field names; "appearance" only when present.
void to_json(Json& json, const CursorFrameState& state);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CursorFrameState> {
  std::size_t operator()(const zividadaz::CursorFrameState& state) const noexcept;
};
