#include "engine/project/InputEventRecorder.h"

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "engine/project/EventJournal.h"
#include "engine/support/storage/Files.h"
#include "engine/support/errors/RecoverableFailure.h"
#include "engine/support/threads/ThreadName.h"

namespace zividadaz {
namespace {

constexpr auto kJournalFlushInterval = std::chrono::seconds(1);

// Each recording thread encodes its journal lines here, outside the lock, without allocating
// once the buffer has grown.
std::string& scratchLine() {
  thread_local std::string line;
  return line;
}

// The line encoded outside the lock. A cursor state names its image by identifier: only the
// journal, under the lock, knows whether the image must come in full instead.
void encodeOutsideLock(std::string& line, const MouseEvent& event) { appendJournalLine(line, event); }
void encodeOutsideLock(std::string& line, const KeyEvent& event) { appendJournalLine(line, event); }
void encodeOutsideLock(std::string& line, const CursorStateEvent& event) {
  appendJournalLine(line, event, JournalImage::referenced);
}

}  // namespace

// One recording's journal. `pending`, `images` and `failed` are guarded by the recorder's mutex;
// the file belongs to the writer thread until it has been joined.
struct InputEventRecorder::Journal {
  explicit Journal(const std::filesystem::path& path) : file(path) {}

  // Adds the event's line: `line` as encoded outside the lock, or encoded here when that was
  // skipped (empty).
  template <class Event>
  void add(const Event& event, std::string_view line) {
    if (line.empty()) {
      encodeOutsideLock(pending, event);
    } else {
      pending.append(line);
    }
  }
  void add(const CursorStateEvent& event, std::string_view line) {
    // Lines reach the file in the order they are added here, so the first line of an image is
    // always the one that holds it.
    if (images.needsWriting(event.appearance)) {
      appendJournalLine(pending, event, JournalImage::included);
    } else {
      add<CursorStateEvent>(event, line);
    }
  }

  EventJournalFile file;
  std::string pending;  // lines kept since the writer last took them
  JournalImages images;  // the images the lines in the file and in `pending` give
  bool failed = false;   // a write failed: the journal takes no more lines
  std::jthread writer;
};

InputEventRecorder::InputEventRecorder() = default;

InputEventRecorder::~InputEventRecorder() {
  std::unique_ptr<Journal> journal;
  {
    std::lock_guard lock(mutex_);
    journal = std::move(journal_);
  }
  finish(std::move(journal));
}

void InputEventRecorder::start() { install(nullptr); }

void InputEventRecorder::start(const std::filesystem::path& journalPath) {
  auto journal = std::make_unique<Journal>(journalPath);
  // The writer only touches its own journal's lines, so it may run before the journal is installed.
  journal->writer = std::jthread([this, target = journal.get()](std::stop_token stop) {
    nameCurrentThread("event-journal");
    runJournal(stop, *target);
  });
  install(std::move(journal));
}

void InputEventRecorder::install(std::unique_ptr<Journal> journal) {
  std::unique_ptr<Journal> previous;
  {
    std::lock_guard lock(mutex_);
    armed_ = true;
    timeline_ = EventTimeline();
    previous = std::exchange(journal_, std::move(journal));
    journaling_.store(journal_ != nullptr, std::memory_order_relaxed);
  }
  finish(std::move(previous));
}

EventTimeline InputEventRecorder::stop() {
  std::unique_ptr<Journal> journal;
  EventTimeline copy;
  {
    std::lock_guard lock(mutex_);
    armed_ = false;
    copy = timeline_;
    journal = std::move(journal_);
    journaling_.store(false, std::memory_order_relaxed);
  }
  finish(std::move(journal));
  return copy;
}

bool InputEventRecorder::isRecording() const {
  std::lock_guard lock(mutex_);
  return armed_;
}

void InputEventRecorder::recordMove(double time, Vec2 location) {
  record(MouseEvent{time, location, MouseEventKind::moved, std::nullopt});
}

void InputEventRecorder::recordClick(double time, Vec2 location, std::int64_t button) {
  record(MouseEvent{time, location, MouseEventKind::clicked, button});
}

void InputEventRecorder::recordDrag(double time, Vec2 location) {
  record(MouseEvent{time, location, MouseEventKind::dragged, std::nullopt});
}

void InputEventRecorder::recordKey(double time, std::string_view displayText, std::span<const KeyModifier> modifiers,
                                   KeyEventContentKind contentKind, bool isRepeat) {
  record(KeyEvent::make({.timestamp = time,
                         .displayText = displayText,
                         .modifiers = modifiers,
                         .contentKind = contentKind,
                         .isRepeat = isRepeat}));
}

void InputEventRecorder::recordCursorState(double time, Vec2 location, bool visible,
                                           const CursorAppearance& appearance) {
  record(CursorStateEvent{time, location, visible, appearance});
}

template <class Event>
void InputEventRecorder::record(const Event& event) {
  // An event that the timeline would ignore never needs the lock or a journal line.
  if (!EventTimeline::keeps(event)) return;
  std::string& line = scratchLine();
  line.clear();
  if (journaling_.load(std::memory_order_relaxed)) encodeOutsideLock(line, event);

  std::lock_guard lock(mutex_);
  if (!armed_) return;
  timeline_.append(event);
  // With no line, the journal started after the check above: it encodes the line itself, once.
  if (journal_ && !journal_->failed) journal_->add(event, line);
}

void InputEventRecorder::runJournal(const std::stop_token& stop, Journal& journal) {
  // Swapped with the journal's pending lines, so both buffers keep their capacity.
  std::string batch;
  while (!stop.stop_requested()) {
    {
      std::unique_lock lock(mutex_);
      journalWake_.wait_for(lock, stop, kJournalFlushInterval, [] { return false; });
      if (journal.failed) return;
      batch.swap(journal.pending);
    }
    if (batch.empty()) continue;
    try {
      journal.file.append(batch);
    } catch (const FileError& error) {
      kitFailureLog("InputEventRecorder").log("runJournal.append", error, {{"path", journal.file.path().string()}});
      std::lock_guard lock(mutex_);
      journal.failed = true;
      std::string().swap(journal.pending);
      if (journal_.get() == &journal) journaling_.store(false, std::memory_order_relaxed);
      return;
    }
    batch.clear();
  }
}

void InputEventRecorder::finish(std::unique_ptr<Journal> journal) {
  if (!journal) return;
  journal->writer.request_stop();
  if (journal->writer.joinable()) journal->writer.join();
  // The writer has ended and no sample reaches a journal that is no longer installed, so its lines
  // and flag are this thread's alone now. A failed journal has been reported already.
  if (journal->failed) return;
  try {
    journal->file.append(journal->pending);
    journal->file.close();
  } catch (const FileError& error) {
    kitFailureLog("InputEventRecorder").log("finish.close", error, {{"path", journal->file.path().string()}});
  }
}

}  // namespace zividadaz
