#pragma once

#include <string>
#include <string_view>

#include "engine/project/EventTimeline.h"

namespace zividadaz {

// The events document ("events.json") as text, for one hour of recording and more. Both directions
// work on the text directly instead of a document tree, and agree with `to_json`/`writeJsonText`
// and `EventTimeline::fromJson` on every value.

// Pretty-printed with sorted keys. Throws `JsonEncodeError` naming the key path of the first
// number that is not finite; nothing is returned then.
std::string encodeEventsDocument(const EventTimeline& timeline);

// Reads the document; missing arrays read as empty, and the lists pass through
// `EventTimeline::make`. Fails at the document's first fault, without reading on, with the
// `JsonDecodeError` that `EventTimeline::fromJson` raises for it (dataCorrupted with an empty path
// for bad syntax); the memory used stays near the size of the events read.
EventTimeline decodeEventsDocument(std::string_view text);

}  // namespace zividadaz
