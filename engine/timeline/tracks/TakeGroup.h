#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Hasher.h"
#include "engine/timeline/tracks/ClipTimeRange.h"

namespace zividadaz {

// One alternative recording of a clip's content. Committing a take uses only the start of
// `sourceRange`: the clip keeps its timeline length.
struct ClipTake {
  Uuid id;
  std::string sourceID;
  ClipTimeRange sourceRange;
  std::string label;

  friend bool operator==(const ClipTake&, const ClipTake&) = default;

  // Strict: "id", "sourceID", "sourceRange" and "label" are required.
  static ClipTake fromJson(const JsonNode& node);
};

// The takes of one clip and which of them is in use. Settled without `previewTakeID`, previewing
// with one. Nothing checks that the identifiers name one of `takes`.
struct TakeGroup {
  Uuid id;
  Uuid clipID;
  std::vector<ClipTake> takes;
  Uuid committedTakeID;
  std::optional<Uuid> previewTakeID;

  // The take in effect: the previewed one when there is one, else the committed one.
  const Uuid& activeTakeID() const { return previewTakeID ? *previewTakeID : committedTakeID; }

  friend bool operator==(const TakeGroup&, const TakeGroup&) = default;

  // Strict: every key but "previewTakeID" (missing or null means absent) is required.
  static TakeGroup fromJson(const JsonNode& node);
};

void to_json(Json& json, const ClipTake& take);
// "previewTakeID" is left out when absent.
void to_json(Json& json, const TakeGroup& group);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ClipTake> {
  std::size_t operator()(const zividadaz::ClipTake& take) const noexcept {
    return zividadaz::Hasher()
        .addHashable(take.id)
        .add(take.sourceID)
        .addHashable(take.sourceRange)
        .add(take.label)
        .value();
  }
};

template <>
struct std::hash<zividadaz::TakeGroup> {
  std::size_t operator()(const zividadaz::TakeGroup& group) const noexcept {
    zividadaz::Hasher hasher;
    hasher.addHashable(group.id).addHashable(group.clipID).add(static_cast<std::uint64_t>(group.takes.size()));
    for (const auto& take : group.takes) hasher.addHashable(take);
    hasher.addHashable(group.committedTakeID).add(group.previewTakeID.has_value());
    if (group.previewTakeID) hasher.addHashable(*group.previewTakeID);
    return hasher.value();
  }
};
