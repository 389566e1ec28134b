#include "engine/capture/model/RecordingTarget.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/support/values/Hasher.h"

namespace zividadaz {
namespace {

// Member names in case order, matching the variant's alternatives.
constexpr std::array<std::string_view, 3> kCaseKeys{"display", "window", "area"};

}  // namespace

RecordingTarget RecordingTarget::fromJson(const JsonNode& node) {
  const std::size_t found = node.oneCaseKey(kCaseKeys);
  const JsonNode payload = node.child(kCaseKeys[found]);
  switch (found) {
    case 0: return display(payload.required<std::string>("displayID"));
    case 1: return window(payload.required<std::string>("windowID"));
    default: return area(payload.required<std::string>("displayID"), payload.required<Rect2D>("rect"));
  }
}

void to_json(Json& json, const RecordingTarget& target) {
  Json payload;
  if (const auto* display = std::get_if<RecordingTarget::Display>(&target.value)) {
    payload = Json{{"displayID", display->displayID}};
  } else if (const auto* window = std::get_if<RecordingTarget::Window>(&target.value)) {
    payload = Json{{"windowID", window->windowID}};
  } else {
    const auto& area = std::get<RecordingTarget::Area>(target.value);
    payload = Json{{"displayID", area.displayID}, {"rect", area.rect}};
  }
  json = Json::object();
  json[std::string(kCaseKeys[target.value.index()])] = std::move(payload);
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::RecordingTarget>::operator()(const zividadaz::RecordingTarget& target) const noexcept {
  using zividadaz::RecordingTarget;
  zividadaz::Hasher hasher;
  hasher.add(static_cast<std::uint64_t>(target.value.index()));
  if (const auto* display = std::get_if<RecordingTarget::Display>(&target.value)) {
    hasher.add(std::string_view(display->displayID));
  } else if (const auto* window = std::get_if<RecordingTarget::Window>(&target.value)) {
    hasher.add(std::string_view(window->windowID));
  } else {
    const auto& area = std::get<RecordingTarget::Area>(target.value);
    hasher.add(std::string_view(area.displayID)).addHashable(area.rect);
  }
  return hasher.value();
}
