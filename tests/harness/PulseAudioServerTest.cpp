// The test desktop's PulseAudio server has a null sink as its default sink, whose monitor source
// stands in for system audio.
// ctest: real-time
#include <gtest/gtest.h>

#include <pulse/pulseaudio.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/desktop/PulseAudioConnection.h"

namespace pulse_audio_server_test {

using zividadaz::desktop::PulseAudioConnection;

struct SourceInfo {
  std::string name;
  std::uint32_t monitorOfSink = PA_INVALID_INDEX;
};

struct ServerState {
  std::string defaultSink;
  std::uint32_t defaultSinkIndex = PA_INVALID_INDEX;
  std::vector<SourceInfo> sources;
};

TEST(PulseAudioServerTest, DefaultSinkIsANullSinkWithAMonitor) {
  PulseAudioConnection pulse(std::nullopt, "zividadaz-harness", std::chrono::seconds(5));
  ServerState state;
  pulse.wait(pa_context_get_server_info(
      pulse.context(),
      [](pa_context*, const pa_server_info* info, void* user) {
        static_cast<ServerState*>(user)->defaultSink = info->default_sink_name ? info->default_sink_name : "";
      },
      &state),
      "server info");
  pulse.wait(pa_context_get_sink_info_by_name(
      pulse.context(), state.defaultSink.c_str(),
      [](pa_context*, const pa_sink_info* info, int eol, void* user) {
        if (eol == 0 && info != nullptr) {
          auto* serverState = static_cast<ServerState*>(user);
          serverState->defaultSinkIndex = info->index;
          EXPECT_STREQ(pa_proplist_gets(info->proplist, "device.class") ?: "", "abstract");
        }
      },
      &state),
      "sink info");
  pulse.wait(pa_context_get_source_info_list(
      pulse.context(),
      [](pa_context*, const pa_source_info* info, int eol, void* user) {
        if (eol == 0 && info != nullptr) {
          static_cast<ServerState*>(user)->sources.push_back({info->name, info->monitor_of_sink});
        }
      },
      &state),
      "source list");

  ASSERT_NE(state.defaultSinkIndex, PA_INVALID_INDEX) << "default sink " << state.defaultSink;
  bool foundMonitor = false;
  for (const auto& source : state.sources) {
    if (source.monitorOfSink == state.defaultSinkIndex) {
      foundMonitor = true;
      EXPECT_EQ(source.name, state.defaultSink + ".monitor");
    }
  }
  EXPECT_TRUE(foundMonitor);
}

}  // namespace pulse_audio_server_test
