#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/project/EventTimeline.h"
#include "engine/support/FileDescriptor.h"

namespace zividadaz {

// The journal of a running recording: what the input event recorder keeps on disk so that a crash
// does not lose the recorded events. One JSON object per line, {"cursorState": {...}},
// {"keyEvent": {...}} or {"mouseEvent": {...}}, each event in its "events.json" form, in the order
// the recorder kept them. Lines are only ever appended, so a crash can tear at most the last one.

// Appends the event's line, newline included, to `out`. The event must pass its keep test
// (`EventTimeline::keeps`), which guarantees that every number is finite.
void appendJournalLine(std::string& out, const MouseEvent& event);
void appendJournalLine(std::string& out, const KeyEvent& event);
void appendJournalLine(std::string& out, const CursorStateEvent& event);

// The journal's events as a timeline (through `EventTimeline::make`: in time order, events with
// equal times in journal order, which is the recorder's order). A last line without its newline
// that does not read is a write torn by a crash and is skipped. Any other line that does not read
// fails with a `JsonDecodeError` whose key path starts with "line <number>" (from 1).
EventTimeline parseEventJournal(std::string_view text);

// `parseEventJournal` of the file; a file that cannot be read throws a `FileError`.
EventTimeline readEventJournal(const std::filesystem::path& path);

// The journal file, appended to by one thread at a time. Not thread-safe.
class EventJournalFile {
 public:
  // Creates the file, or empties an existing one. Throws a `FileError`.
  explicit EventJournalFile(std::filesystem::path path);
  EventJournalFile(const EventJournalFile&) = delete;
  EventJournalFile& operator=(const EventJournalFile&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }

  // Writes `bytes` at the end of the file (into the system's cache, which outlives a crash of the
  // process). Throws a `FileError`.
  void append(std::string_view bytes);

  // Flushes the file to the disk and closes it; later appends fail. Throws a `FileError`.
  void close();

 private:
  std::filesystem::path path_;  // declared before `fd_`: the constructor opens it
  FileDescriptor fd_;
};

}  // namespace zividadaz
