#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/support/ids/Uuid.h"
#include "engine/support/values/Hasher.h"

// Edits shared by the tracks whose items carry `id`, `startTime` and `endTime` (zoom segments,
// speed regions).
namespace zividadaz::TrackEditing {

// The first item with `id`, or null.
template <class Item>
Item* findFirst(std::vector<Item>& items, const Uuid& id) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
  return found == items.end() ? nullptr : &*found;
}

// The bounds rule of a track edit: a start below 0 (or NaN) becomes 0; an end below the (new)
// start (or NaN) becomes the start; with only a start given, an end now below it is raised to it.
template <class Item>
void applyBounds(Item& item, std::optional<double> start, std::optional<double> end) {
  if (start) item.startTime = *start >= 0 ? *start : 0;
  if (end) item.endTime = *end >= item.startTime ? *end : item.startTime;
  if (item.endTime < item.startTime) item.endTime = item.startTime;
}

// Hash of a list: its length, then every item in order.
template <class Item>
std::size_t hashList(const std::vector<Item>& items) noexcept {
  Hasher hasher;
  hasher.add(static_cast<std::uint64_t>(items.size()));
  for (const Item& item : items) hasher.addHashable(item);
  return hasher.value();
}

}  // namespace zividadaz::TrackEditing
