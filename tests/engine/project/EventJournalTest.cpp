#include "engine/project/EventJournal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/support/Files.h"
#include "tests/support/JsonDecoding.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace {

using testing::sampleTimeline;

// The journal text of a timeline's events: cursor states, then key events, then mouse events.
std::string journalOf(const EventTimeline& timeline) {
  std::string text;
  for (const auto& state : timeline.cursorStates) appendJournalLine(text, state);
  for (const auto& event : timeline.keyEvents) appendJournalLine(text, event);
  for (const auto& event : timeline.mouseEvents) appendJournalLine(text, event);
  return text;
}

TEST(EventJournalTest, OneEventPerLineReadsBackAsTheTimeline) {
  const EventTimeline timeline = sampleTimeline();
  const std::string text = journalOf(timeline);
  const std::size_t events = timeline.mouseEvents.size() + timeline.keyEvents.size() + timeline.cursorStates.size();
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), events);
  std::string firstLine;
  appendJournalLine(firstLine, MouseEvent{1.5, {0.25, 0.5}, MouseEventKind::clicked, 0});
  EXPECT_EQ(firstLine, R"({"mouseEvent":{"button":0,"kind":"clicked","location":{"x":0.25,"y":0.5},"timestamp":1.5}})"
                       "\n");
  EXPECT_EQ(parseEventJournal(text), timeline);
  EXPECT_EQ(parseEventJournal(""), EventTimeline());
}

TEST(EventJournalTest, ATornLastLineIsSkipped) {
  const EventTimeline timeline = sampleTimeline();
  const std::string text = journalOf(timeline);
  const std::size_t lastLineStart = text.rfind('\n', text.size() - 2) + 1;
  EventTimeline withoutLast = timeline;
  withoutLast.mouseEvents.pop_back();
  // Every cut inside the last line, and zero bytes where the system had not yet written the data.
  for (std::size_t cut = lastLineStart; cut < text.size() - 1; ++cut) {
    EXPECT_EQ(parseEventJournal(text.substr(0, cut)), withoutLast) << cut;
  }
  EXPECT_EQ(parseEventJournal(text.substr(0, lastLineStart) + std::string(40, '\0')), withoutLast);
  // Complete but for its newline, the last line still counts.
  EXPECT_EQ(parseEventJournal(text.substr(0, text.size() - 1)), timeline);
}

TEST(EventJournalTest, ABrokenCompleteLineFailsNamingIt) {
  const std::string good = journalOf(sampleTimeline());
  struct Case {
    std::string line;
    JsonDecodeErrorCase expected;
    std::string path;
  };
  const Case cases[] = {
      {"{\"mouseEvent\":{\"kind\":\"moved\"", JsonDecodeErrorCase::dataCorrupted, "line 2"},
      {R"({"mouseEvent":{"kind":"moved","location":{"x":0,"y":0}}})", JsonDecodeErrorCase::keyNotFound,
       "line 2.mouseEvent.timestamp"},
      {R"({"wheelEvent":{}})", JsonDecodeErrorCase::dataCorrupted, "line 2"},
      {"", JsonDecodeErrorCase::dataCorrupted, "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string text = good.substr(0, good.find('\n') + 1) + c.line + "\n" + good.substr(good.find('\n') + 1);
    const auto failure = testing::readFailure([&] { parseEventJournal(text); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->errorCase(), c.expected);
    EXPECT_EQ(failure->path(), c.path);
  }
}

TEST(EventJournalTest, FileIsEmptiedOnCreationAndAppendedTo) {
  testing::TemporaryFolder folder;
  const auto path = folder / "events.journal";
  writeFileAtomically(path, "left over from an earlier recording\n");
  EventJournalFile file(path);
  EXPECT_EQ(readFile(path), "");
  file.append("one\n");
  file.append("two\n");
  EXPECT_EQ(readFile(path), "one\ntwo\n");
  file.close();
  EXPECT_THROW(file.append("three\n"), FileError);
  EXPECT_EQ(readFile(path), "one\ntwo\n");
}

TEST(EventJournalTest, MissingFoldersAndFilesFailAsFileErrors) {
  testing::TemporaryFolder folder;
  writeFileAtomically(folder / "plain", "a file where a folder should be");
  EXPECT_THROW(EventJournalFile(folder / "plain" / "events.journal"), FileError);
  EXPECT_THROW(readEventJournal(folder / "missing.journal"), FileError);
}

}  // namespace
}  // namespace zividadaz
