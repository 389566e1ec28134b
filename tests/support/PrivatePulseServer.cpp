#include "tests/support/PrivatePulseServer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/desktop/PulseAudioConnection.h"

extern char** environ;

namespace zividadaz::testing {

PrivatePulseServer::PrivatePulseServer(const std::vector<std::string>& configurationLines) {
  const std::filesystem::path runtime = folder_ / "runtime";
  std::filesystem::create_directories(runtime / "pulse");
  const std::filesystem::path socket = runtime / "pulse" / "native";
  address_ = "unix:" + socket.string();
  const std::filesystem::path configuration = folder_ / "server.pa";
  {
    std::ofstream out(configuration);
    out << "load-module module-native-protocol-unix socket=" << socket.string() << " auth-anonymous=1\n";
    for (const std::string& line : configurationLines) out << line << '\n';
  }
  // Its own runtime and home folders, so its state never meets the test desktop's server.
  std::vector<std::string> environment = {"XDG_RUNTIME_DIR=" + runtime.string(), "HOME=" + folder_.path().string(),
                                          "PATH=/usr/bin:/bin"};
  std::vector<std::string> arguments = {"pulseaudio",        "-n",
                                        "-F",                configuration.string(),
                                        "--daemonize=no",    "--exit-idle-time=-1",
                                        "--use-pid-file=no", "--disable-shm=yes",
                                        "--log-target=stderr", "--log-level=error"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  if (posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, argv.data(), envp.data()) != 0) {
    pid_ = -1;
    ADD_FAILURE() << "pulseaudio could not be started";
    return;
  }
  // The daemon makes its socket a moment after it starts; a test has no other signal for that.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    try {
      const desktop::PulseAudioConnection probe(address_, "zividadaz-test", std::chrono::seconds(1));
      running_ = true;
      return;
    } catch (const desktop::PulseAudioError&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ADD_FAILURE() << "the private PulseAudio server did not answer";
}

PrivatePulseServer::~PrivatePulseServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

}  // namespace zividadaz::testing
