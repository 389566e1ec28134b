// The test desktop's PulseAudio server has a null sink as its default sink, whose monitor source
// stands in for system audio.
#include <gtest/gtest.h>

#include <pulse/pulseaudio.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct MainloopDeleter {
  void operator()(pa_mainloop* loop) const noexcept { pa_mainloop_free(loop); }
};
struct ContextDeleter {
  void operator()(pa_context* context) const noexcept {
    pa_context_disconnect(context);
    pa_context_unref(context);
  }
};
struct OperationDeleter {
  void operator()(pa_operation* operation) const noexcept { pa_operation_unref(operation); }
};

struct SourceInfo {
  std::string name;
  std::uint32_t monitorOfSink = PA_INVALID_INDEX;
};

struct ServerState {
  std::string defaultSink;
  std::uint32_t defaultSinkIndex = PA_INVALID_INDEX;
  std::vector<SourceInfo> sources;
};

class PulseConnection {
 public:
  PulseConnection() : loop_(pa_mainloop_new()) {
    context_.reset(pa_context_new(pa_mainloop_get_api(loop_.get()), "zividadaz-harness"));
    pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOFLAGS, nullptr);
    while (true) {
      const pa_context_state_t state = pa_context_get_state(context_.get());
      if (state == PA_CONTEXT_READY) {
        ready_ = true;
        return;
      }
      if (!PA_CONTEXT_IS_GOOD(state)) return;
      pa_mainloop_iterate(loop_.get(), 1, nullptr);
    }
  }

  bool ready() const { return ready_; }
  pa_context* context() const { return context_.get(); }

  void wait(pa_operation* raw) {
    std::unique_ptr<pa_operation, OperationDeleter> operation(raw);
    while (pa_operation_get_state(operation.get()) == PA_OPERATION_RUNNING) {
      pa_mainloop_iterate(loop_.get(), 1, nullptr);
    }
  }

 private:
  std::unique_ptr<pa_mainloop, MainloopDeleter> loop_;
  std::unique_ptr<pa_context, ContextDeleter> context_;
  bool ready_ = false;
};

TEST(PulseAudioServerTest, DefaultSinkIsANullSinkWithAMonitor) {
  PulseConnection pulse;
  ASSERT_TRUE(pulse.ready()) << "no PulseAudio server at PULSE_SERVER";
  ServerState state;
  pulse.wait(pa_context_get_server_info(
      pulse.context(),
      [](pa_context*, const pa_server_info* info, void* user) {
        static_cast<ServerState*>(user)->defaultSink = info->default_sink_name ? info->default_sink_name : "";
      },
      &state));
  pulse.wait(pa_context_get_sink_info_by_name(
      pulse.context(), state.defaultSink.c_str(),
      [](pa_context*, const pa_sink_info* info, int eol, void* user) {
        if (eol == 0 && info != nullptr) {
          auto* serverState = static_cast<ServerState*>(user);
          serverState->defaultSinkIndex = info->index;
          EXPECT_STREQ(pa_proplist_gets(info->proplist, "device.class") ?: "", "abstract");
        }
      },
      &state));
  pulse.wait(pa_context_get_source_info_list(
      pulse.context(),
      [](pa_context*, const pa_source_info* info, int eol, void* user) {
        if (eol == 0 && info != nullptr) {
          static_cast<ServerState*>(user)->sources.push_back({info->name, info->monitor_of_sink});
        }
      },
      &state));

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

}  // namespace
