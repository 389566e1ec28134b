#include "engine/project/InputEventRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/project/EventJournal.h"
#include "engine/support/text/Base64.h"
#include "engine/support/storage/Files.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace input_event_recorder_test {

using testing::cursorAppearance;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(InputEventRecorderTest, RecordsOnlyWhileArmedAndKeepsTheTimelineUntilTheNextStart) {
  InputEventRecorder recorder;
  EXPECT_FALSE(recorder.isRecording());
  recorder.recordMove(0, {1, 1});
  recorder.start();
  EXPECT_TRUE(recorder.isRecording());
  EXPECT_EQ(recorder.stop(), EventTimeline());  // the early move was dropped

  recorder.start();
  for (int i = 0; i < 3; ++i) recorder.recordMove(i, {double(i), 0});
  const EventTimeline first = recorder.stop();
  EXPECT_FALSE(recorder.isRecording());
  ASSERT_EQ(first.mouseEvents.size(), 3u);
  recorder.recordMove(5, {5, 5});
  recorder.recordKey(5, "a", {}, KeyEventContentKind::printable, false);
  EXPECT_EQ(recorder.stop(), first);  // a second stop returns the same events, nothing later

  recorder.start();
  EXPECT_EQ(recorder.stop(), EventTimeline());
}

TEST(InputEventRecorderTest, BuildsEachKindOfEventFromItsArguments) {
  InputEventRecorder recorder;
  recorder.start();
  recorder.recordMove(1, {0.1, 0.2});
  recorder.recordClick(2, {0.3, 0.4}, 1);
  recorder.recordDrag(3, {0.5, 0.6});
  recorder.recordClick(4, {kNaN, 0.4}, 0);
  const std::vector<KeyModifier> modifiers{KeyModifier::command, KeyModifier::shift, KeyModifier::command};
  recorder.recordKey(5, "\nabc\n", modifiers, KeyEventContentKind::printable, true);
  recorder.recordKey(6, "\n\n", {}, KeyEventContentKind::special, false);
  recorder.recordKey(7, std::string(30, 'x'), {}, KeyEventContentKind::printable, false);
  recorder.recordKey(8, " ", {}, KeyEventContentKind::printable, false);
  const CursorAppearance arrow = cursorAppearance();
  recorder.recordCursorState(9, {0.7, 0.8}, false, arrow);
  recorder.recordCursorState(10, {0.7, 0.8}, true, {"empty", arrow.pngData, {0, 0}, {0, 0}});
  const EventTimeline timeline = recorder.stop();

  EXPECT_EQ(timeline.mouseEvents, (std::vector<MouseEvent>{{1, {0.1, 0.2}, MouseEventKind::moved, std::nullopt},
                                                           {2, {0.3, 0.4}, MouseEventKind::clicked, 1},
                                                           {3, {0.5, 0.6}, MouseEventKind::dragged, std::nullopt}}));
  EXPECT_EQ(timeline.keyEvents,
            (std::vector<KeyEvent>{
                {5, "abc", {KeyModifier::shift, KeyModifier::command}, KeyEventContentKind::printable, true},
                {7, std::string(24, 'x'), {}, KeyEventContentKind::printable, false},
                {8, " ", {}, KeyEventContentKind::printable, false}}));
  EXPECT_EQ(timeline.cursorStates, (std::vector<CursorStateEvent>{{9, {0.7, 0.8}, false, arrow}}));
}

TEST(InputEventRecorderTest, LateSamplesAreStoredInTimeOrderAfterEqualTimes) {
  InputEventRecorder recorder;
  recorder.start();
  recorder.recordClick(2, {0, 0}, 1);
  recorder.recordClick(1, {0, 0}, 2);
  recorder.recordClick(2, {0, 0}, 3);
  recorder.recordClick(1, {0, 0}, 4);
  std::vector<std::int64_t> buttons;
  for (const MouseEvent& event : recorder.stop().mouseEvents) buttons.push_back(*event.button);
  EXPECT_EQ(buttons, (std::vector<std::int64_t>{2, 4, 1, 3}));
}

// Four threads record numbered clicks while the main thread stops the recorder. Each thread's
// clicks before the stop must all be there, once each, and none after it.
void recordWhileStopping(InputEventRecorder& recorder, const std::function<void(const EventTimeline&)>& check) {
  constexpr int kThreads = 4;
  constexpr int kClicksPerThread = 20000;
  std::atomic<int> underway{0};
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      for (int i = 0; i < kClicksPerThread; ++i) {
        // The stop comes once every thread is well under way, so that it falls mid-stream.
        if (i == 1000) underway.fetch_add(1);
        recorder.recordClick(i, {double(thread), double(i)}, thread);
        if (i % 16 == 0) {
          recorder.recordCursorState(i, {double(thread), double(i)}, true, cursorAppearance());
        }
      }
    });
  }
  while (underway.load() < kThreads) std::this_thread::yield();
  const EventTimeline stopped = recorder.stop();
  threads.clear();  // joins

  std::vector<std::vector<bool>> seen(kThreads, std::vector<bool>(kClicksPerThread, false));
  std::vector<int> counts(kThreads, 0);
  for (const MouseEvent& event : stopped.mouseEvents) {
    const auto thread = static_cast<std::size_t>(*event.button);
    const auto index = static_cast<std::size_t>(event.location.y);
    ASSERT_FALSE(seen[thread][index]) << "duplicate " << thread << " " << index;
    seen[thread][index] = true;
    ++counts[thread];
  }
  for (std::size_t thread = 0; thread < kThreads; ++thread) {
    // What a thread recorded before the stop is a gapless prefix of its clicks.
    for (int i = 0; i < counts[thread]; ++i)
      ASSERT_TRUE(seen[thread][static_cast<std::size_t>(i)]) << thread << " " << i;
  }
  EXPECT_TRUE(std::is_sorted(stopped.mouseEvents.begin(), stopped.mouseEvents.end(),
                             [](const MouseEvent& a, const MouseEvent& b) { return a.timestamp < b.timestamp; }));
  EXPECT_EQ(recorder.stop(), stopped);  // nothing was accepted after the stop
  check(stopped);
}

TEST(InputEventRecorderTest, StopWhileFourThreadsRecordLosesAndDuplicatesNothing) {
  InputEventRecorder recorder;
  recorder.start();
  recordWhileStopping(recorder, [](const EventTimeline&) {});
}

TEST(InputEventRecorderTest, JournalHoldsExactlyTheEventsOfTheStoppedTimeline) {
  testing::TemporaryFolder folder;
  const auto path = folder / "events.journal";
  InputEventRecorder recorder;
  recorder.start(path);
  recordWhileStopping(recorder, [&](const EventTimeline& stopped) { EXPECT_EQ(readEventJournal(path), stopped); });
}

TEST(InputEventRecorderTest, JournalReachesTheFileWithinAboutASecondWhileRecording) {
  testing::TemporaryFolder folder;
  const auto path = folder / "events.journal";
  InputEventRecorder recorder;
  recorder.start(path);
  recorder.recordClick(1, {0.5, 0.5}, 0);
  recorder.recordKey(2, "a", {}, KeyEventContentKind::printable, false);
  recorder.recordCursorState(3, {0.5, 0.5}, true, cursorAppearance());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  EventTimeline journaled;
  while (std::chrono::steady_clock::now() < deadline) {
    journaled = readEventJournal(path);
    if (journaled.cursorStates.size() == 1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(recorder.isRecording());
  EXPECT_EQ(journaled.mouseEvents.size(), 1u);
  EXPECT_EQ(journaled.keyEvents.size(), 1u);
  EXPECT_EQ(journaled.cursorStates.size(), 1u);
  EXPECT_EQ(recorder.stop(), journaled);
}

TEST(InputEventRecorderTest, JournalHoldsEachCursorImageOnce) {
  testing::TemporaryFolder folder;
  const auto path = folder / "events.journal";
  const CursorAppearance arrow = cursorAppearance("arrow", std::string(3000, 'a'));
  const CursorAppearance beam = cursorAppearance("beam", std::string(3000, 'b'));
  // The same look again in a buffer of its own, and a new image under a known identifier.
  const CursorAppearance arrowCopy = cursorAppearance("arrow", std::string(3000, 'a'));
  const CursorAppearance redrawn = cursorAppearance("arrow", std::string(3000, 'c'));
  InputEventRecorder recorder;
  recorder.start(path);
  for (int i = 0; i < 300; ++i) {
    const CursorAppearance& look = i < 100 ? (i % 3 == 0 ? beam : i % 3 == 1 ? arrow : arrowCopy) : redrawn;
    recorder.recordCursorState(i, {0.5, 0.5}, true, look);
    recorder.recordMove(i, {0.5, 0.5});
  }
  const EventTimeline stopped = recorder.stop();

  const std::string text = readFile(path);
  const auto occurrences = [&text](const CursorAppearance& look) {
    const std::string image = encodeBase64(look.pngData.span());
    std::size_t count = 0;
    for (std::size_t at = text.find(image); at != std::string::npos; at = text.find(image, at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(occurrences(arrow), 1u);
  EXPECT_EQ(occurrences(beam), 1u);
  EXPECT_EQ(occurrences(redrawn), 1u);
  EXPECT_LT(text.size(), 600u * 200u);
  EXPECT_EQ(readEventJournal(path), stopped);
  EXPECT_EQ(stopped.cursorStates.size(), 300u);
}

TEST(InputEventRecorderTest, EachJournaledStartBeginsAnEmptyJournal) {
  testing::TemporaryFolder folder;
  InputEventRecorder recorder;
  recorder.start(folder / "first.journal");
  recorder.recordMove(1, {0, 0});
  recorder.start(folder / "second.journal");  // finishes the first journal
  recorder.recordMove(2, {0, 0});
  recorder.start();  // finishes the second, journals nothing
  recorder.recordMove(3, {0, 0});
  const EventTimeline last = recorder.stop();
  EXPECT_EQ(readEventJournal(folder / "first.journal").mouseEvents, (std::vector{testing::mouseMove(1, 0, 0)}));
  EXPECT_EQ(readEventJournal(folder / "second.journal").mouseEvents, (std::vector{testing::mouseMove(2, 0, 0)}));
  EXPECT_EQ(last.mouseEvents, (std::vector{testing::mouseMove(3, 0, 0)}));

  recorder.start(folder / "first.journal");
  EXPECT_EQ(readFile(folder / "first.journal"), "");
  recorder.stop();
}

TEST(InputEventRecorderTest, AJournalThatCannotBeCreatedLeavesTheRecorderAsItWas) {
  testing::TemporaryFolder folder;
  writeFileAtomically(folder / "plain", "a file where a folder should be");
  InputEventRecorder recorder;
  recorder.start();
  recorder.recordMove(1, {0, 0});
  EXPECT_THROW(recorder.start(folder / "plain" / "events.journal"), FileError);
  EXPECT_TRUE(recorder.isRecording());
  EXPECT_EQ(recorder.stop().mouseEvents.size(), 1u);
}

TEST(InputEventRecorderTest, AFailingJournalIsReportedOnceAndTheRecordingGoesOn) {
  InputEventRecorder recorder;
  ::testing::internal::CaptureStderr();
  recorder.start("/dev/full");  // every write fails with "No space left on device"
  for (int i = 0; i < 100; ++i) recorder.recordMove(i, {0, 0});
  const EventTimeline stopped = recorder.stop();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(stopped.mouseEvents.size(), 100u);
  EXPECT_TRUE(log.starts_with("[ZividadazKit.InputEventRecorder] ")) << log;
  EXPECT_NE(log.find("path=/dev/full"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace input_event_recorder_test
}  // namespace zividadaz
