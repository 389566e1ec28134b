#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Hasher.h"
#include "engine/timeline/tracks/TakeGroup.h"
#include "engine/timeline/tracks/TimelineClip.h"
#include "engine/timeline/tracks/VideoTrackEditError.h"

namespace zividadaz {

// The cut list: every clip of every lane and the take groups of their alternative takes.
//
// The edit operations keep two invariants, which `make`, JSON reading and direct writes do not:
// - clip order: by lane, then timeline start, then the identifier's upper-case text (stable);
// - no overlap: on each lane a clip starts no earlier than `kOverlapTolerance` before the
//   previous clip ends.
// Every edit either succeeds whole or throws `VideoTrackEditError` and leaves the track exactly as
// it was, including a failed overlap check. Lookups by identifier take the first match in list order.
// Times are timeline seconds; frame rates are frames per second.
struct VideoTrack {
  static constexpr double kOverlapTolerance = 0.0001;

  std::vector<TimelineClip> clips;
  std::vector<TakeGroup> takeGroups;

  // Stores the take groups unchanged and the clips in clip order; overlaps are not checked.
  static VideoTrack make(std::vector<TimelineClip> clips, std::vector<TakeGroup> takeGroups);

  // Seconds per frame: 1 / max(fps, 1) for a finite rate, 1/60 for an infinite or NaN one.
  static double frameStep(double fps);
  // The nearest multiple of the frame step, halves to even; a negative or non-finite time is 0 first.
  static double snappedTime(double time, double fps);

  // Cuts the clip at the snapped `time`; the right slice becomes a new clip with a random identifier.
  // Each slice must be longer than one frame step, else splitTimeOutOfRange.
  void splitClip(const Uuid& clipID, double time, double fps);
  // Moves the clip's start to the snapped `time`, never before its start nor closer than one step
  // to its end; the source start moves by the same amount.
  void trimClipIn(const Uuid& clipID, double time, double fps);
  // The mirror of `trimClipIn` for the end.
  void trimClipOut(const Uuid& clipID, double time, double fps);
  // Removes the clip and its take groups, and moves every clip of any lane that starts at or after
  // its end left by its snapped length.
  void rippleDelete(const Uuid& clipID, double fps);

  // Marks a take of the group as previewed; clips are untouched.
  void previewTake(const Uuid& groupID, const Uuid& takeID);
  // Drops the group's preview, if any; clips are untouched.
  void revertPreviewTake(const Uuid& groupID);
  // Makes the previewed take the committed one and points the group's clip at it, keeping the
  // clip's timeline length. A group without a preview is left alone.
  void commitPreviewTake(const Uuid& groupID);

  friend bool operator==(const VideoTrack&, const VideoTrack&) = default;

  // Strict: "clips" and "takeGroups" are required; the stored clip order is kept, nothing is checked.
  static VideoTrack fromJson(const JsonNode& node);

 private:
  enum class TrimEdge { start, end };

  std::size_t clipIndex(const Uuid& clipID) const;
  std::size_t takeGroupIndex(const Uuid& groupID) const;
  void trimClip(const Uuid& clipID, double time, double fps, TrimEdge edge);
  // Puts `edited` into clip order, checks it for overlaps and only then makes it the track's clips.
  void replaceClips(std::vector<TimelineClip> edited);
  static void normalizeClipOrder(std::vector<TimelineClip>& clips);
  // Expects `clips` in clip order.
  static void assertNoOverlap(const std::vector<TimelineClip>& clips);
};

void to_json(Json& json, const VideoTrack& track);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::VideoTrack> {
  std::size_t operator()(const zividadaz::VideoTrack& track) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(static_cast<std::uint64_t>(track.clips.size()));
    for (const auto& clip : track.clips) hasher.addHashable(clip);
    hasher.add(static_cast<std::uint64_t>(track.takeGroups.size()));
    for (const auto& group : track.takeGroups) hasher.addHashable(group);
    return hasher.value();
  }
};
