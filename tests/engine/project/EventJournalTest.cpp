#include "engine/project/EventJournal.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/support/text/Base64.h"
#include "engine/support/storage/Files.h"
#include "tests/support/JsonDecoding.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace event_journal_test {

using testing::sampleTimeline;

// The files in the folder of `path` other than `path` itself, by name.
std::vector<std::filesystem::path> filesBeside(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
    if (entry.path() != path) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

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

TEST(EventJournalTest, LaterMentionsOfAnImageReadBackWithTheImage) {
  // The first line of each look holds its image; later lines name it by its identifier alone.
  const std::string arrowImage = encodeBase64(testing::imageBytes("arrow image").span());
  const std::string beamImage = encodeBase64(testing::imageBytes("beam image").span());
  const std::string redrawnArrow = encodeBase64(testing::imageBytes("arrow image, redrawn").span());
  const auto state = [](double time, const std::string& identifier, const std::string& image) {
    const std::string png = image.empty() ? "" : R"(,"pngData":")" + image + "\"";
    return R"({"cursorState":{"appearance":{"hotSpot":{"x":4,"y":28},"identifier":")" + identifier +
           R"(","pixelSize":{"x":32,"y":32})" + png + R"(},"location":{"x":0.5,"y":0.5},"timestamp":)" +
           std::to_string(time) + R"(,"visible":true}})" + "\n";
  };
  const std::string text = state(1, "arrow", arrowImage) + state(2, "arrow", "") + state(3, "beam", beamImage) +
                           state(4, "arrow", "") + state(5, "arrow", redrawnArrow) + state(6, "arrow", "") +
                           state(7, "beam", "");
  const auto arrow = testing::cursorAppearance("arrow", "arrow image");
  const auto beam = testing::cursorAppearance("beam", "beam image");
  const auto redrawn = testing::cursorAppearance("arrow", "arrow image, redrawn");
  const EventTimeline expected = EventTimeline::make(
      {}, {},
      {testing::cursorState(1, arrow), testing::cursorState(2, arrow), testing::cursorState(3, beam),
       testing::cursorState(4, arrow), testing::cursorState(5, redrawn), testing::cursorState(6, redrawn),
       testing::cursorState(7, beam)});
  EXPECT_EQ(parseEventJournal(text), expected);

  // A line naming an image that no earlier line holds fails like a line without its image.
  const std::string orphan = state(1, "arrow", arrowImage) + state(2, "beam", "") + state(3, "arrow", "");
  const auto failure = testing::readFailure([&] { parseEventJournal(orphan); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->errorCase(), JsonDecodeErrorCase::keyNotFound);
  EXPECT_EQ(failure->path(), "line 2.cursorState.appearance.pngData");
}

TEST(EventJournalTest, AnEarlierJournalIsKeptAsideAndTheNewOneIsPrivate) {
  testing::TemporaryFolder folder;
  const auto path = folder / "events.journal";
  writeFileAtomically(path, "left over from an earlier recording\n");
  ::testing::internal::CaptureStderr();
  EventJournalFile file(path);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(readFile(path), "");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);

  // The old journal sits beside the new one under a dated name, and the log says where.
  const auto kept = filesBeside(path);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(std::regex_match(kept[0].filename().string(), std::regex(R"(events\.previous-\d{8}-\d{6}\.journal)")))
      << kept[0];
  EXPECT_EQ(readFile(kept[0]), "left over from an earlier recording\n");
  EXPECT_TRUE(log.starts_with("[ZividadazKit.EventJournalFile] ")) << log;
  EXPECT_NE(log.find(kept[0].string()), std::string::npos) << log;

  file.append("one\n");
  file.append("two\n");
  EXPECT_EQ(readFile(path), "one\ntwo\n");
  file.close();
  EXPECT_THROW(file.append("three\n"), FileError);
  EXPECT_EQ(readFile(path), "one\ntwo\n");

  // Again within the same second: each earlier journal keeps a name of its own.
  { EventJournalFile again(path); }
  EXPECT_EQ(filesBeside(path).size(), 2u);
  // An empty journal holds nothing to keep.
  { EventJournalFile again(path); }
  EXPECT_EQ(filesBeside(path).size(), 2u);
}

TEST(EventJournalTest, MissingFoldersAndFilesFailAsFileErrors) {
  testing::TemporaryFolder folder;
  writeFileAtomically(folder / "plain", "a file where a folder should be");
  EXPECT_THROW(EventJournalFile(folder / "plain" / "events.journal"), FileError);
  EXPECT_THROW(readEventJournal(folder / "missing.journal"), FileError);
}

}  // namespace event_journal_test
}  // namespace zividadaz
