#include "engine/project/EventsDocument.h"

#include "engine/project/EventJsonParser.h"
#include "engine/project/EventJsonWriter.h"
#include "engine/support/JsonReader.h"

namespace zividadaz {
namespace {

// A little more than the pretty text of typical events takes, so that the text is allocated once.
std::size_t estimatedSize(const EventTimeline& timeline) {
  std::size_t size = 128 + timeline.mouseEvents.size() * 200;
  for (const KeyEvent& event : timeline.keyEvents) size += 260 + event.displayText.size();
  for (const CursorStateEvent& state : timeline.cursorStates) {
    size += 560 + state.appearance.identifier.size() + (state.appearance.pngData.size() + 2) / 3 * 4;
  }
  return size;
}

}  // namespace

std::string encodeEventsDocument(const EventTimeline& timeline) {
  std::string text;
  text.reserve(estimatedSize(timeline));
  EventJsonWriter writer(text, EventJsonWriter::Layout::pretty);
  writer.write(timeline);
  return text;
}

EventTimeline decodeEventsDocument(std::string_view text) {
  try {
    EventJsonParser parser;
    parser.reset(text);
    return parser.document();
  } catch (const EventJsonParser::GaveUp&) {
    // Not plainly readable: the tree reader reports why (or reads what only it accepts).
  }
  const Json json = parseJsonText(text);
  return EventTimeline::fromJson(JsonNode(json));
}

}  // namespace zividadaz
