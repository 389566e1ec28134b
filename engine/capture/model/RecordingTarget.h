#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz {

// What a recording captures. Identifiers are text: the decimal id of an X11 window or RandR
// output, or "main" for the main display; the capture resolves them when it starts.
struct RecordingTarget {
  struct Display {
    std::string displayID;
    friend bool operator==(const Display&, const Display&) = default;
  };
  struct Window {
    std::string windowID;
    friend bool operator==(const Window&, const Window&) = default;
  };
  struct Area {
    std::string displayID;
    // In global screen points: origin at the bottom left of the main display, y up.
    Rect2D rect;
    friend bool operator==(const Area&, const Area&) = default;
  };

  // The alternatives are in case order: display 0, window 1, area 2.
  std::variant<Display, Window, Area> value;

  static RecordingTarget display(std::string displayID) { return {Display{std::move(displayID)}}; }
  static RecordingTarget window(std::string windowID) { return {Window{std::move(windowID)}}; }
  static RecordingTarget area(std::string displayID, Rect2D rect) { return {Area{std::move(displayID), rect}}; }

  bool isWindow() const noexcept { return std::holds_alternative<Window>(value); }

  friend bool operator==(const RecordingTarget&, const RecordingTarget&) = default;

  // {"display": {"displayID"}}, {"window": {"windowID"}} or {"area": {"displayID", "rect"}}, every
  // payload key required. Other members are ignored; none or several of the three fail with a
  // type mismatch "Invalid number of keys found, expected one.".
  static RecordingTarget fromJson(const JsonNode& node);
};

void to_json(Json& json, const RecordingTarget& target);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::RecordingTarget> {
  std::size_t operator()(const zividadaz::RecordingTarget& target) const noexcept;
};
