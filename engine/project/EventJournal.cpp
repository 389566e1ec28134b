#include "engine/project/EventJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/project/EventJsonParser.h"
#include "engine/project/EventJsonWriter.h"
#include "engine/support/storage/Files.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/errors/RecoverableFailure.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMouseEventKey = "mouseEvent";
constexpr std::string_view kKeyEventKey = "keyEvent";
constexpr std::string_view kCursorStateKey = "cursorState";

// Single events: images are encoded in place (never `cached`), so nothing is kept or allocated.
template <class Event>
void appendLine(std::string& out, std::string_view key, const Event& event, EventJsonWriter::ImageTexts images) {
  EventJsonWriter writer(out, EventJsonWriter::Layout::oneLine, images);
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
  JournalImages images;
};

// Gives the state the image its line names, or remembers the image the line gives. False when the
// line names an image no earlier line gave.
bool resolveImage(CursorStateEvent& state, bool imageGiven, JournalImages& images) {
  if (imageGiven) {
    images.remember(state.appearance);
    return true;
  }
  const SharedBytes* image = images.find(state.appearance.identifier);
  if (image == nullptr) return false;
  state.appearance.pngData = *image;
  return true;
}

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
    bool imageGiven = false;
    CursorStateEvent event = parser.cursorState(imageGiven);
    if (parser.nextKey(first)) throw EventJsonParser::GaveUp{};
    parser.end();
    if (!resolveImage(event, imageGiven, events.images)) throw EventJsonParser::GaveUp{};
    events.cursorStates.push_back(std::move(event));
  } else {
    throw EventJsonParser::GaveUp{};
  }
}

// A cursor state by the tree reader. One whose appearance names an image no earlier line gave is
// read as it stands, so that it fails for its missing "pngData".
CursorStateEvent readCursorStateStrictly(const JsonNode& node, JournalImages& images) {
  const JsonNode appearance = node.child("appearance");
  const bool referenced = !appearance.isNullOrMissing() && appearance.json().is_object() &&
                          !appearance.json().contains("pngData");
  if (referenced) {
    const JsonNode identifier = appearance.child("identifier");
    const SharedBytes* image = !identifier.isNullOrMissing() && identifier.json().is_string()
                                   ? images.find(identifier.stringView())
                                   : nullptr;
    if (image != nullptr) {
      return {node.required<double>("timestamp"), node.required<Vec2>("location"), node.required<bool>("visible"),
              CursorAppearance{identifier.string(), *image, appearance.required<Vec2>("hotSpot"),
                               appearance.required<Vec2>("pixelSize")}};
    }
  }
  CursorStateEvent state = node.read<CursorStateEvent>();
  images.remember(state.appearance);
  return state;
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
      const JsonNode state = root.child(kCursorStateKey);
      return events.cursorStates.push_back(readCursorStateStrictly(state, events.images));
    }
  }
  root.failDataCorrupted("Expected one recorded event.");
}

// Renames a journal left at `path` aside, so that a new recording never empties it.
void keepEarlierJournal(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return;
    throwFileError("Unable to read attributes of", path, errno);
  }
  if (!S_ISREG(info.st_mode)) return;  // a device such as /dev/null is written as it is
  if (info.st_size == 0) {
    if (::unlink(path.c_str()) != 0) throwFileError("Unable to replace", path, errno);
    return;
  }
  const std::string base = path.stem().string() + ".previous-" + formatFileTimestamp(std::chrono::system_clock::now());
  const std::string extension = path.extension().string();
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const fs::path kept =
        path.parent_path() / (base + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + extension);
    // The capture folder is the user's own, so nothing can take the name between test and rename.
    if (::lstat(kept.c_str(), &info) == 0 || errno != ENOENT) continue;
    if (::rename(path.c_str(), kept.c_str()) != 0) throwFileError("Unable to keep", path, errno);
    kitFailureLog("EventJournalFile")
        .log("keepEarlierJournal", "An earlier journal was kept aside.",
             {{"keptPath", kept.string()}, {"path", path.string()}});
    return;
  }
  throwFileError("Unable to keep", path, EEXIST);
}

int openJournal(const fs::path& path) {
  keepEarlierJournal(path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) throwFileError("Unable to create", path, errno);
  return fd;
}

}  // namespace

void appendJournalLine(std::string& out, const MouseEvent& event) {
  appendLine(out, kMouseEventKey, event, EventJsonWriter::ImageTexts::direct);
}

void appendJournalLine(std::string& out, const KeyEvent& event) {
  appendLine(out, kKeyEventKey, event, EventJsonWriter::ImageTexts::direct);
}

void appendJournalLine(std::string& out, const CursorStateEvent& event, JournalImage image) {
  appendLine(out, kCursorStateKey, event,
             image == JournalImage::included ? EventJsonWriter::ImageTexts::direct
                                             : EventJsonWriter::ImageTexts::omitted);
}

bool JournalImages::needsWriting(const CursorAppearance& appearance) {
  const SharedBytes* known = find(appearance.identifier);
  if (known != nullptr && *known == appearance.pngData) return false;
  remember(appearance);
  return true;
}

void JournalImages::remember(const CursorAppearance& appearance) {
  if (const auto found = byIdentifier_.find(appearance.identifier); found != byIdentifier_.end()) {
    found->second = appearance.pngData;
  } else {
    byIdentifier_.emplace(appearance.identifier, appearance.pngData);
  }
}

const SharedBytes* JournalImages::find(std::string_view identifier) const {
  const auto found = byIdentifier_.find(identifier);
  return found == byIdentifier_.end() ? nullptr : &found->second;
}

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

EventTimeline readEventJournal(const fs::path& path) {
  const MappedFile file(path);
  return parseEventJournal(file.bytes());
}

EventJournalFile::EventJournalFile(fs::path path) : path_(std::move(path)), fd_(openJournal(path_)) {}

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
