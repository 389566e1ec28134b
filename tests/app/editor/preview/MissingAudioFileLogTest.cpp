// The preview's log of missing extra-audio files: one line per path the user settles on, none
// per keystroke while it is typed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "app/editor/preview/MissingAudioFileLog.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace missing_audio_file_log_test {

using namespace std::chrono_literals;
using zividadaz::testing::WorkspaceFixture;
namespace fs = std::filesystem;

struct LogSpy {
  std::vector<fs::path> lines;
  MissingAudioFileLog log{[this](const fs::path& file) { lines.push_back(file); }, 60ms};
};

TEST(MissingAudioFileLogTest, TypingAPathLogsOnlyThePathItSettlesOnAndOnlyOnce) {
  LogSpy spy;
  for (const char* typed : {"/m", "/mu", "/mus", "/music.m4a"}) spy.log.note({fs::path(typed)});
  EXPECT_TRUE(spy.lines.empty());
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !spy.lines.empty(); }));
  WorkspaceFixture::runEventsFor(150ms);
  EXPECT_EQ(spy.lines, std::vector<fs::path>{"/music.m4a"});

  // The same path again (another edit elsewhere rebuilt the sound): no new line. A second file
  // settled on is logged once.
  spy.log.note({"/music.m4a", "/voice.wav"});
  WorkspaceFixture::runEventsFor(150ms);
  EXPECT_EQ(spy.lines, (std::vector<fs::path>{"/music.m4a", "/voice.wav"}));

  // A path typed and then fixed (the file is found): nothing is logged for the typo.
  spy.log.note({"/typo"});
  spy.log.note({});
  WorkspaceFixture::runEventsFor(150ms);
  EXPECT_EQ(spy.lines.size(), 2u);
}

}  // namespace missing_audio_file_log_test
}  // namespace zividadaz::app
