#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

enum class MouseEventKind { moved, clicked, dragged };

template <>
struct EnumTable<MouseEventKind> {
  static constexpr std::array cases{EnumCase<MouseEventKind>{MouseEventKind::moved, "moved"},
                                    EnumCase<MouseEventKind>{MouseEventKind::clicked, "clicked"},
                                    EnumCase<MouseEventKind>{MouseEventKind::dragged, "dragged"}};
};

// One recorded mouse move, click or drag. While recording, `timestamp` is wall-clock seconds since
// 1970 and `location` global screen points; in a saved project they are seconds on the screen
// movie's time line and the position normalised to the recorded frame.
struct MouseEvent {
  double timestamp = 0;
  Vec2 location;
  MouseEventKind kind = MouseEventKind::moved;
  // Button number of a click as the input monitor reports it; absent for moves and drags.
  std::optional<std::int64_t> button;

  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;

  // Every key required except "button" (missing or null: no button).
  static MouseEvent fromJson(const JsonNode& node);
};

// "button" is left out when there is none.
void to_json(Json& json, const MouseEvent& event);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::MouseEvent> {
  std::size_t operator()(const zividadaz::MouseEvent& event) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(event.timestamp)
        .addHashable(event.location)
        .add(static_cast<std::uint64_t>(zividadaz::caseIndex(event.kind)));
    hasher.add(event.button.has_value());
    if (event.button) hasher.add(*event.button);
    return hasher.value();
  }
};
