#include "engine/project/EventTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/support/text/Graphemes.h"

namespace zividadaz {
namespace {

bool isFinitePoint(const Vec2& point) noexcept { return std::isfinite(point.x) && std::isfinite(point.y); }

template <class Event>
void keepAndSort(std::vector<Event>& events) {
  std::erase_if(events, [](const Event& event) { return !EventTimeline::keeps(event); });
  const auto earlier = [](const Event& a, const Event& b) { return a.timestamp < b.timestamp; };
  if (!std::is_sorted(events.begin(), events.end(), earlier)) {
    std::stable_sort(events.begin(), events.end(), earlier);
  }
}

template <class Event>
void insertInOrder(std::vector<Event>& events, const Event& event) {
  if (!EventTimeline::keeps(event)) return;
  if (events.empty() || events.back().timestamp <= event.timestamp) {
    events.push_back(event);
    return;
  }
  // First element later than the event, so equal times keep their arrival order.
  const auto at = std::upper_bound(events.begin(), events.end(), event.timestamp,
                                   [](double time, const Event& other) { return time < other.timestamp; });
  events.insert(at, event);
}

}  // namespace

bool EventTimeline::keeps(const MouseEvent& event) noexcept {
  return std::isfinite(event.timestamp) && isFinitePoint(event.location);
}

bool EventTimeline::keeps(const KeyEvent& event) {
  if (!std::isfinite(event.timestamp) || event.displayText.empty()) return false;
  // Every character takes at least one byte, so short texts need no counting.
  return event.displayText.size() <= KeyEvent::kMaxDisplayTextLength ||
         graphemeCount(event.displayText) <= KeyEvent::kMaxDisplayTextLength;
}

bool EventTimeline::keeps(const CursorStateEvent& event) noexcept {
  return std::isfinite(event.timestamp) && isFinitePoint(event.location) && event.appearance.isFinite();
}

EventTimeline EventTimeline::make(std::vector<MouseEvent> mouseEvents, std::vector<KeyEvent> keyEvents,
                                  std::vector<CursorStateEvent> cursorStates) {
  keepAndSort(mouseEvents);
  keepAndSort(keyEvents);
  keepAndSort(cursorStates);
  return {std::move(mouseEvents), std::move(keyEvents), std::move(cursorStates)};
}

void EventTimeline::append(const MouseEvent& event) { insertInOrder(mouseEvents, event); }
void EventTimeline::append(const KeyEvent& event) { insertInOrder(keyEvents, event); }
void EventTimeline::append(const CursorStateEvent& event) { insertInOrder(cursorStates, event); }

EventTimeline EventTimeline::fromJson(const JsonNode& node) {
  node.requireObject();
  // One statement each: the first failing list is the one reported.
  auto mouse = node.valueOr<std::vector<MouseEvent>>("mouseEvents", {});
  auto keys = node.valueOr<std::vector<KeyEvent>>("keyEvents", {});
  auto cursor = node.valueOr<std::vector<CursorStateEvent>>("cursorStates", {});
  return make(std::move(mouse), std::move(keys), std::move(cursor));
}

void to_json(Json& json, const EventTimeline& timeline) {
  json = Json{{"mouseEvents", timeline.mouseEvents},
              {"keyEvents", timeline.keyEvents},
              {"cursorStates", timeline.cursorStates}};
}

}  // namespace zividadaz
