#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/project/CursorStateEvent.h"
#include "engine/project/KeyEvent.h"
#include "engine/project/MouseEvent.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// The recorded mouse events, key events and cursor states of one recording ("events.json").
//
// Timelines built by `make`, by decoding and by `append` keep each list in ascending time order
// and hold only events that pass the list's keep test (`keeps`), so every number in them is
// finite. Lists assigned directly, or aggregate construction, are taken as they are.
// A plain value with no lock; the recorder serialises its appends.
struct EventTimeline {
  std::vector<MouseEvent> mouseEvents;
  std::vector<KeyEvent> keyEvents;
  std::vector<CursorStateEvent> cursorStates;

  // Drops every event that fails its keep test, then sorts each list stably by timestamp.
  static EventTimeline make(std::vector<MouseEvent> mouseEvents, std::vector<KeyEvent> keyEvents,
                            std::vector<CursorStateEvent> cursorStates);

  // Inserts the event after every event of its list whose timestamp is at or before its own, or
  // ignores it when it fails the keep test. Constant time for events that arrive in order.
  void append(const MouseEvent& event);
  void append(const KeyEvent& event);
  void append(const CursorStateEvent& event);

  // Keep tests: timestamp and location finite; for key events a timestamp that is finite and a
  // display text of 1 to 24 characters; for cursor states also `appearance.isFinite()`.
  static bool keeps(const MouseEvent& event) noexcept;
  static bool keeps(const KeyEvent& event);
  static bool keeps(const CursorStateEvent& event) noexcept;

  friend bool operator==(const EventTimeline&, const EventTimeline&) = default;

  // Missing or null arrays read as empty; the lists then pass through `make`.
  static EventTimeline fromJson(const JsonNode& node);
};

// All three arrays, empty ones included. For "events.json" itself use `encodeEventsDocument`,
// which writes the same form without building a document tree.
void to_json(Json& json, const EventTimeline& timeline);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::EventTimeline> {
  std::size_t operator()(const zividadaz::EventTimeline& timeline) const noexcept {
    zividadaz::Hasher hasher;
    const auto addList = [&hasher](const auto& list) {
      hasher.add(static_cast<std::uint64_t>(list.size()));
      for (const auto& event : list) hasher.addHashable(event);
    };
    addList(timeline.mouseEvents);
    addList(timeline.keyEvents);
    addList(timeline.cursorStates);
    return hasher.value();
  }
};
