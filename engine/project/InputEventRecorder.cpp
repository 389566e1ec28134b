#include "engine/project/InputEventRecorder.h"

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "engine/project/EventJournal.h"
#include "engine/support/Files.h"
#include "engine/support/RecoverableFailure.h"

namespace zividadaz {
namespace {

constexpr auto kJournalFlushInterval = std::chrono::seconds(1);

// Each recording thread encodes its journal lines here, outside the lock, without allocating
// once the buffer has grown.
std::string& scratchLine() {
  thread_local std::string line;
  return line;
}

}  // namespace

// One recording's journal. `pending` and `failed` are guarded by the recorder's mutex; the file
// belongs to the writer thread until it has been joined.
struct InputEventRecorder::Journal {
  explicit Journal(const std::filesystem::path& path) : file(path) {}

  EventJournalFile file;
  std::string pending;  // lines kept since the writer last took them
  bool failed = false;  // a write failed: the journal takes no more lines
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
  journal->writer = std::jthread([this, target = journal.get()](std::stop_token stop) { runJournal(stop, *target); });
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
  if (journaling_.load(std::memory_order_relaxed)) appendJournalLine(line, event);

  std::lock_guard lock(mutex_);
  if (!armed_) return;
  timeline_.append(event);
  if (journal_ && !journal_->failed) {
    if (line.empty()) {
      // The journal started after the check above: encode here, once.
      appendJournalLine(journal_->pending, event);
    } else {
      journal_->pending.append(line);
    }
  }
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
