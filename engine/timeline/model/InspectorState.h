#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// Which inspector module the editor shows, by the module's name ("Zoom", "Crop", ...). Kept by
// the editing session outside its undo history.
struct InspectorState {
  // The module a newly opened project shows.
  static constexpr std::string_view kOpeningTrack = "Zoom";

  std::string selectedTrack;

  friend bool operator==(const InspectorState&, const InspectorState&) = default;

  // {"selectedTrack"}, a required string.
  static InspectorState fromJson(const JsonNode& node) { return {node.required<std::string>("selectedTrack")}; }
};

inline void to_json(Json& json, const InspectorState& state) { json = Json{{"selectedTrack", state.selectedTrack}}; }

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::InspectorState> {
  std::size_t operator()(const zividadaz::InspectorState& state) const noexcept {
    return zividadaz::Hasher().add(std::string_view(state.selectedTrack)).value();
  }
};
