// libFuzzer target for the readers of the three project documents. Built three times, once per
// document (ZIVIDADAZ_FUZZ_DOCUMENT: 0 manifest, 1 events, 2 edits), so each keeps its own corpus.
//
// A document either reads or fails with the reader's own error; anything else (another
// exception, a crash, a sanitizer report) is a finding. What reads must also be written and read
// back to the same text, and the events' direct reader must agree with the tree reader.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/project/EventTimeline.h"
#include "engine/project/ProjectPackage.h"
#include "engine/support/JsonErrors.h"
#include "engine/support/JsonReader.h"

#ifndef ZIVIDADAZ_FUZZ_DOCUMENT
#error "ZIVIDADAZ_FUZZ_DOCUMENT must name the document: 0 manifest, 1 events, 2 edits"
#endif

namespace {

using namespace zividadaz;

[[noreturn]] void finding(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "finding: %s %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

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
    finding("a document that reads cannot be written:", error.what());
  }
  std::optional<T> again;
  try {
    again = decode(text);
  } catch (const std::exception& error) {
    finding("a written document does not read back:", error.what());
  }
  if (ProjectPackage::encodeDocument(*again) != text) finding("a written document reads back differently");
}

[[maybe_unused]] void fuzzManifest(std::string_view bytes) {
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

[[maybe_unused]] void fuzzEvents(std::string_view bytes) {
  const EventsOutcome direct = eventsOutcome([&] { return ProjectPackage::decodeEvents(bytes); });
  const EventsOutcome tree = eventsOutcome([&] {
    const Json json = parseJsonText(bytes);
    return EventTimeline::fromJson(JsonNode(json));
  });
  if (direct != tree) finding("the events readers disagree");
  if (direct.first) checkWritesBack(*direct.first, ProjectPackage::decodeEvents);
}

[[maybe_unused]] void fuzzEdits(std::string_view bytes) {
  if (const auto edits = decodedOrNothing(bytes, ProjectPackage::decodeEdits)) {
    checkWritesBack(*edits, ProjectPackage::decodeEdits);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
#if ZIVIDADAZ_FUZZ_DOCUMENT == 0
    fuzzManifest(bytes);
#elif ZIVIDADAZ_FUZZ_DOCUMENT == 1
    fuzzEvents(bytes);
#else
    fuzzEdits(bytes);
#endif
  } catch (const std::exception& error) {
    finding("unexpected exception:", error.what());
  }
  return 0;
}
