// Runs on the test desktop, whose PulseAudio server has one null sink (with its monitor source)
// and one null source "zividadaz_null_source".
#include "engine/desktop/PulseAudioSourceList.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "engine/desktop/PulseAudioHandles.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::desktop {
namespace pulse_audio_source_list_test {

using namespace std::chrono_literals;

// A Unix socket that takes connections into its backlog and never says a word.
class SilentServer {
 public:
  explicit SilentServer(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
             ::listen(fd_, 4) == 0;
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  bool bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

TEST(PulseAudioSourceListTest, ListsTheInputSourcesButNotTheSinkMonitors) {
  const auto sources = listPulseAudioInputSources(std::nullopt, 5s);
  std::vector<std::string> names;
  for (const auto& source : sources) {
    names.push_back(source.name);
    EXPECT_FALSE(source.description.empty()) << source.name;
  }
  EXPECT_EQ(names, std::vector<std::string>{"zividadaz_null_source"});
}

TEST(PulseAudioSourceListTest, UnreachableServerFailsWithPulseAudiosText) {
  const testing::TemporaryFolder folder;
  try {
    listPulseAudioInputSources("unix:" + (folder / "no-server").string(), 5s);
    FAIL() << "listed sources of a server that does not exist";
  } catch (const PulseAudioError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("pa_context_connect: ", 0), 0u) << error.what();
  }
}

TEST(PulseAudioSourceListTest, SilentServerCannotHoldTheCallerPastTheDeadline) {
  const testing::TemporaryFolder folder;
  const std::string socketPath = (folder / "silent").string();
  const SilentServer server(socketPath);
  ASSERT_TRUE(server.bound());
  const auto started = std::chrono::steady_clock::now();
  try {
    listPulseAudioInputSources("unix:" + socketPath, 300ms);
    FAIL() << "a silent server answered";
  } catch (const PulseAudioError& error) {
    EXPECT_EQ(error.code(), PA_ERR_TIMEOUT) << error.what();
  }
  // Generous: the point is that it returns at all rather than waiting forever.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

}  // namespace pulse_audio_source_list_test
}  // namespace zividadaz::desktop
