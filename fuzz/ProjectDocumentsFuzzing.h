#pragma once

// What the fuzz targets of the three project documents do with one input, shared by the libFuzzer
// targets (ProjectDocumentsFuzzer.cpp) and the test that replays their corpora
// (tests/engine/project/FuzzCorpusReplayTest.cpp).
//
// A document either reads or fails with the reader's own error; anything else (another
// exception, a crash, a sanitizer report) is a finding. What reads must also be written and read
// back to the same text, and the events' direct reader must agree with the tree reader.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/project/EventTimeline.h"
#include "engine/project/ProjectPackage.h"
#include "engine/support/storage/JsonErrors.h"
#include "engine/support/storage/JsonReader.h"

namespace zividadaz::fuzzing {

enum class FuzzedDocument { manifest, events, edits };

// A finding: the readers broke their own rules for this input.
class Finding : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

// The decoded value, or nullopt when the reader refused the bytes with its own error.
template <class Decode>
auto decodedOrNothing(std::string_view bytes, Decode decode) -> std::optional<decltype(decode(bytes))> {
  try {
    return decode(bytes);
  } catch (const JsonDecodeError&) {
    return std::nullopt;
  }
}

// Writes what was read and reads it back: the text must come out unchanged the second time.
template <class T, class Decode>
void checkWritesBack(const T& value, Decode decode) {
  std::string text;
  try {
    text = ProjectPackage::encodeDocument(value);
  } catch (const JsonEncodeError& error) {
    throw Finding(std::string("a document that reads cannot be written: ") + error.what());
  }
  std::optional<T> again;
  try {
    again = decode(text);
  } catch (const std::exception& error) {
    throw Finding(std::string("a written document does not read back: ") + error.what());
  }
  if (ProjectPackage::encodeDocument(*again) != text) throw Finding("a written document reads back differently");
}

inline void fuzzManifest(std::string_view bytes) {
  try {
    (void)ProjectPackage::schemaVersion(bytes);
  } catch (const ProjectPackageValidationError&) {
  } catch (const JsonDecodeError&) {
  }
  const auto manifest = decodedOrNothing(bytes, ProjectPackage::decodeManifest);
  if (!manifest) return;
  try {
    ProjectPackage::validateManifest(*manifest, {1, 2});
  } catch (const ProjectPackageValidationError&) {
  }
  checkWritesBack(*manifest, ProjectPackage::decodeManifest);
}

// The outcome of one reader: the timeline, or the error's case and key path.
using EventsOutcome =
    std::pair<std::optional<EventTimeline>, std::optional<std::pair<JsonDecodeErrorCase, std::string>>>;

template <class Read>
EventsOutcome eventsOutcome(Read read) {
  try {
    return {read(), std::nullopt};
  } catch (const JsonDecodeError& error) {
    return {std::nullopt, std::pair(error.errorCase(), error.path())};
  }
}

inline void fuzzEvents(std::string_view bytes) {
  const EventsOutcome direct = eventsOutcome([&] { return ProjectPackage::decodeEvents(bytes); });
  const EventsOutcome tree = eventsOutcome([&] {
    const Json json = parseJsonText(bytes);
    return EventTimeline::fromJson(JsonNode(json));
  });
  if (direct != tree) throw Finding("the events readers disagree");
  if (direct.first) checkWritesBack(*direct.first, ProjectPackage::decodeEvents);
}

inline void fuzzEdits(std::string_view bytes) {
  if (const auto edits = decodedOrNothing(bytes, ProjectPackage::decodeEdits)) {
    checkWritesBack(*edits, ProjectPackage::decodeEdits);
  }
}

}  // namespace detail

// Runs one input through the readers of `document`. Throws `Finding`, or whatever unexpected
// exception a reader let out (also a finding).
inline void fuzzDocument(FuzzedDocument document, std::string_view bytes) {
  switch (document) {
    case FuzzedDocument::manifest: return detail::fuzzManifest(bytes);
    case FuzzedDocument::events: return detail::fuzzEvents(bytes);
    case FuzzedDocument::edits: return detail::fuzzEdits(bytes);
  }
}

}  // namespace zividadaz::fuzzing
