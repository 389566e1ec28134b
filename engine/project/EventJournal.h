#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/project/EventTimeline.h"
#include "engine/support/storage/FileDescriptor.h"

namespace zividadaz {

// The journal of a running recording: what the input event recorder keeps on disk so that a crash
// does not lose the recorded events. One JSON object per line, {"cursorState": {...}},
// {"keyEvent": {...}} or {"mouseEvent": {...}}, each event in its "events.json" form, in the order
// the recorder kept them. Lines are only ever appended, so a crash can tear at most the last one.
//
// The cursor's few images would otherwise fill most of the file (ten states a second): a cursor
// state's line holds its image only where the journal meets that image under its identifier
// first, and later lines leave out "pngData", which the reader restores from the last image given
// under the identifier. Journals with every image in full read as well.

// How a cursor state's line gives its image.
enum class JournalImage {
  included,    // in full, as "events.json" holds it
  referenced,  // by the appearance's identifier alone; an earlier line holds the image
};

// Appends the event's line, newline included, to `out`. The event must pass its keep test
// (`EventTimeline::keeps`), which guarantees that every number is finite.
void appendJournalLine(std::string& out, const MouseEvent& event);
void appendJournalLine(std::string& out, const KeyEvent& event);
void appendJournalLine(std::string& out, const CursorStateEvent& event, JournalImage image = JournalImage::included);

// The last image a journal gave under each cursor identifier, for its writer and its reader.
class JournalImages {
 public:
  // True when the appearance's image must be written in full (it is not the one last given under
  // its identifier, also the first time); it counts as given from then on.
  bool needsWriting(const CursorAppearance& appearance);
  void remember(const CursorAppearance& appearance);
  // The image last given under `identifier`; null when there is none.
  const SharedBytes* find(std::string_view identifier) const;

 private:
  std::map<std::string, SharedBytes, std::less<>> byIdentifier_;
};

// The journal's events as a timeline (through `EventTimeline::make`: in time order, events with
// equal times in journal order, which is the recorder's order). A last line without its newline
// that does not read is a write torn by a crash and is skipped. Any other line that does not read
// fails with a `JsonDecodeError` whose key path starts with "line <number>" (from 1); a line
// naming an image that no earlier line gave fails as one without its "pngData".
EventTimeline parseEventJournal(std::string_view text);

// `parseEventJournal` of the file, read in place; a file that cannot be read throws a `FileError`.
EventTimeline readEventJournal(const std::filesystem::path& path);

// The journal file, appended to by one thread at a time. Not thread-safe.
class EventJournalFile {
 public:
  // Creates the file, readable by its owner only (it holds what was typed). A journal already at
  // the path is an earlier recording's, perhaps never recovered: it is renamed aside to
  // "<stem>.previous-yyyyMMdd-HHmmss<extension>" (with "-2", "-3" ... when taken) and the
  // recoverable-failure log names the copy; an empty one is replaced. Throws a `FileError`; an
  // earlier journal is never lost.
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
