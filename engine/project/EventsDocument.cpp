#include "engine/project/EventsDocument.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/project/EventJsonParser.h"
#include "engine/project/EventJsonWriter.h"
#include "engine/support/storage/JsonReader.h"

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

// A damaged document is refused where its first fault is, without reading on: the direct reader
// reads the events, and only an event it cannot take is read again, alone, by the tree reader,
// which gives that event's precise error or, for the rare form only it accepts, the event. Its
// syntax having been checked first, that read is bounded by the event's own size. Text beyond the
// fault is never read, so a fault there is not reported: the first one is.

JsonDecodeError notValidJson() {
  return JsonDecodeError(JsonDecodeErrorCase::dataCorrupted, "The given data was not valid JSON.", "");
}

// The tree reader's error for a value of the wrong type (the root when `key` is empty, else the
// list under `key`): its verdict on a stand-in value of the same type, so nothing more is read.
[[noreturn]] void failAsTheTreeReader(EventJsonParser& parser, std::optional<std::string_view> key) {
  const std::size_t start = parser.position();
  // The value must be whole for the tree reader to get as far as its type.
  parser.skipValue();
  Json standIn;
  switch (parser.valueAt(start)) {
    case '{': standIn = Json::object(); break;
    case '[': standIn = Json::array(); break;
    case '"': standIn = ""; break;
    case 't':
    case 'f': standIn = false; break;
    case 'n': break;
    default: standIn = 0;
  }
  // A root of the wrong type is the whole text: the tree reader would refuse what follows first.
  if (!key) parser.end();
  const Json document = key ? Json{{std::string(*key), standIn}} : standIn;
  (void)EventTimeline::fromJson(JsonNode(document));
  // Every stand-in above is one the tree reader refuses.
  throw notValidJson();
}

// Reads one event list into `events`, replacing what an earlier list of the same key left there.
template <class Event>
void readList(EventJsonParser& parser, std::string_view key, std::vector<Event>& events,
              Event (EventJsonParser::*read)()) {
  events.clear();
  if (parser.null()) return;
  if (parser.valueStart() != '[') failAsTheTreeReader(parser, key);
  parser.arrayStart();
  bool first = true;
  while (parser.nextElement(first)) {
    const std::size_t start = parser.position();
    try {
      events.push_back((parser.*read)());
      continue;
    } catch (const EventJsonParser::GaveUp&) {
      parser.seek(start);
    }
    // Bad syntax in the event gives up again here, before the tree reader reads anything.
    parser.skipValue();
    const Json event = parseJsonText(parser.textBetween(start, parser.position()));
    try {
      events.push_back(Event::fromJson(JsonNode(event)));
    } catch (const JsonDecodeError& error) {
      const std::string at = std::string(key) + "[" + std::to_string(events.size()) + "]";
      throw JsonDecodeError(error.errorCase(), error.description(),
                            error.path().empty() ? at : at + "." + error.path());
    }
  }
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
  // The tree reader's rule, kept: no JSON text holds a NUL, so one anywhere is damage.
  if (text.find('\0') != std::string_view::npos) throw notValidJson();
  EventJsonParser parser;
  parser.reset(text);
  std::vector<MouseEvent> mouseEvents;
  std::vector<KeyEvent> keyEvents;
  std::vector<CursorStateEvent> cursorStates;
  try {
    parser.skipByteOrderMark();
    if (parser.valueStart() != '{') failAsTheTreeReader(parser, std::nullopt);
    parser.objectStart();
    bool first = true;
    while (const auto key = parser.nextKey(first)) {
      // A repeated list counts with its last value only, as in the tree reader.
      if (*key == "mouseEvents") {
        readList(parser, "mouseEvents", mouseEvents, &EventJsonParser::mouseEvent);
      } else if (*key == "keyEvents") {
        readList(parser, "keyEvents", keyEvents, &EventJsonParser::keyEvent);
      } else if (*key == "cursorStates") {
        readList(parser, "cursorStates", cursorStates, &EventJsonParser::cursorState);
      } else {
        parser.skipValue();
      }
    }
    parser.end();
  } catch (const EventJsonParser::GaveUp&) {
    throw notValidJson();
  }
  return EventTimeline::make(std::move(mouseEvents), std::move(keyEvents), std::move(cursorStates));
}

}  // namespace zividadaz
