#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <string_view>

#include "engine/project/EventTimeline.h"

namespace zividadaz {

// The sink of a running recording's mouse, key and cursor samples. Samples count only while the
// recorder is armed, between `start()` and `stop()`; they may arrive on any thread, also while
// `start()` or `stop()` runs. One lock guards the armed flag and the timeline and is held for one
// test and one append per sample; events are built before it is taken.
//
// With a journal (`start(journalPath)`), every event kept is also written to a journal file
// (EventJournal.h) by a writer thread at least once a second, so a crash keeps what was recorded.
// The file is never written while the lock is held.
class InputEventRecorder {
 public:
  InputEventRecorder();
  // Finishes a running journal: writes what it still holds and closes the file.
  ~InputEventRecorder();
  InputEventRecorder(const InputEventRecorder&) = delete;
  InputEventRecorder& operator=(const InputEventRecorder&) = delete;

  // Arms the recorder and empties its timeline; finishes the journal of an earlier start.
  void start();
  // The same, and journals the events at `journalPath` (created owner-only; a journal already
  // there is kept aside, see `EventJournalFile`). Throws a `FileError` when the file cannot be
  // created; the recorder is then unchanged.
  void start(const std::filesystem::path& journalPath);

  // Disarms the recorder and returns a copy of its timeline, which it keeps until the next
  // `start()`. Finishes the journal: every event in the copy is in the file when this returns.
  EventTimeline stop();

  void recordMove(double time, Vec2 location);
  void recordClick(double time, Vec2 location, std::int64_t button);
  void recordDrag(double time, Vec2 location);
  // The text loses its line breaks at both ends and is cut to 24 characters; the modifiers are
  // normalised (`KeyEvent::make`).
  void recordKey(double time, std::string_view displayText, std::span<const KeyModifier> modifiers,
                 KeyEventContentKind contentKind, bool isRepeat);
  void recordCursorState(double time, Vec2 location, bool visible, const CursorAppearance& appearance);

  bool isRecording() const;

 private:
  struct Journal;

  template <class Event>
  void record(const Event& event);
  void install(std::unique_ptr<Journal> journal);
  void runJournal(const std::stop_token& stop, Journal& journal);
  static void finish(std::unique_ptr<Journal> journal);

  mutable std::mutex mutex_;
  std::condition_variable_any journalWake_;
  bool armed_ = false;                   // guarded by mutex_
  EventTimeline timeline_;               // guarded by mutex_
  std::unique_ptr<Journal> journal_;     // guarded by mutex_; the current recording's journal
  std::atomic<bool> journaling_{false};  // read without the lock to decide whether to encode a line
};

}  // namespace zividadaz
