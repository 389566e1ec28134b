#include "engine/project/EventJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "engine/project/EventJsonParser.h"
#include "engine/project/EventJsonWriter.h"
#include "engine/support/Files.h"
#include "engine/support/JsonReader.h"

namespace zividadaz {
namespace {

constexpr std::string_view kMouseEventKey = "mouseEvent";
constexpr std::string_view kKeyEventKey = "keyEvent";
constexpr std::string_view kCursorStateKey = "cursorState";

template <class Event>
void appendLine(std::string& out, std::string_view key, const Event& event) {
  // Single events: images are encoded in place, so nothing is cached or allocated.
  EventJsonWriter writer(out, EventJsonWriter::Layout::oneLine, EventJsonWriter::ImageTexts::direct);
  writer.beginObject();
  writer.key(key);
  writer.write(event, JsonPathLink{nullptr, key});
  writer.endObject();
  out.push_back('\n');
}

struct JournalEvents {
  std::vector<MouseEvent> mouseEvents;
  std::vector<KeyEvent> keyEvents;
  std::vector<CursorStateEvent> cursorStates;
};

// Adds the event of one line; throws `EventJsonParser::GaveUp` for anything but a plain line.
void readPlainLine(EventJsonParser& parser, std::string_view line, JournalEvents& events) {
  parser.reset(line);
  parser.objectStart();
  bool first = true;
  const auto key = parser.nextKey(first);
  if (!key) throw EventJsonParser::GaveUp{};
  if (*key == kMouseEventKey) {
    MouseEvent event = parser.mouseEvent();
    if (parser.nextKey(first)) throw EventJsonParser::GaveUp{};
    parser.end();
    events.mouseEvents.push_back(event);
  } else if (*key == kKeyEventKey) {
    KeyEvent event = parser.keyEvent();
    if (parser.nextKey(first)) throw EventJsonParser::GaveUp{};
    parser.end();
    events.keyEvents.push_back(std::move(event));
  } else if (*key == kCursorStateKey) {
    CursorStateEvent event = parser.cursorState();
    if (parser.nextKey(first)) throw EventJsonParser::GaveUp{};
    parser.end();
    events.cursorStates.push_back(std::move(event));
  } else {
    throw EventJsonParser::GaveUp{};
  }
}

// The same with the tree reader, which names what is wrong.
void readLineStrictly(std::string_view line, JournalEvents& events) {
  const Json json = parseJsonText(line);
  const JsonNode root(json);
  root.requireObject();
  if (json.size() == 1) {
    if (root.contains(kMouseEventKey)) return events.mouseEvents.push_back(root.required<MouseEvent>(kMouseEventKey));
    if (root.contains(kKeyEventKey)) return events.keyEvents.push_back(root.required<KeyEvent>(kKeyEventKey));
    if (root.contains(kCursorStateKey)) {
      return events.cursorStates.push_back(root.required<CursorStateEvent>(kCursorStateKey));
    }
  }
  root.failDataCorrupted("Expected one recorded event.");
}

}  // namespace

void appendJournalLine(std::string& out, const MouseEvent& event) { appendLine(out, kMouseEventKey, event); }
void appendJournalLine(std::string& out, const KeyEvent& event) { appendLine(out, kKeyEventKey, event); }
void appendJournalLine(std::string& out, const CursorStateEvent& event) { appendLine(out, kCursorStateKey, event); }

EventTimeline parseEventJournal(std::string_view text) {
  JournalEvents events;
  EventJsonParser parser;
  std::size_t lineNumber = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t newline = text.find('\n', at);
    const bool terminated = newline != std::string_view::npos;
    const std::string_view line = text.substr(at, terminated ? newline - at : std::string_view::npos);
    at = terminated ? newline + 1 : text.size();
    ++lineNumber;
    try {
      readPlainLine(parser, line, events);
    } catch (const EventJsonParser::GaveUp&) {
      try {
        readLineStrictly(line, events);
      } catch (const JsonDecodeError& error) {
        if (!terminated) break;
        const std::string where = "line " + std::to_string(lineNumber);
        throw JsonDecodeError(error.errorCase(), error.description(),
                              error.path().empty() ? where : where + "." + error.path());
      }
    }
  }
  return EventTimeline::make(std::move(events.mouseEvents), std::move(events.keyEvents),
                             std::move(events.cursorStates));
}

EventTimeline readEventJournal(const std::filesystem::path& path) { return parseEventJournal(readFile(path)); }

EventJournalFile::EventJournalFile(std::filesystem::path path)
    : path_(std::move(path)), fd_(::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644)) {
  if (fd_.get() < 0) throwFileError("Unable to create", path_, errno);
}

void EventJournalFile::append(std::string_view bytes) {
  if (fd_.get() < 0) throwFileError("Unable to write", path_, EBADF);
  writeAllBytes(fd_.get(), bytes, path_);
}

void EventJournalFile::close() {
  if (fd_.get() < 0) return;
  const bool synced = ::fsync(fd_.get()) == 0;
  const int syncError = errno;
  if (fd_.close() != 0 && synced) throwFileError("Unable to close", path_, errno);
  if (!synced) throwFileError("Unable to flush", path_, syncError);
}

}  // namespace zividadaz
