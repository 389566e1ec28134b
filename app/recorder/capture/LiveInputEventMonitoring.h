#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/project/KeyEvent.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz::app {

// What one live input sample reports.
struct LiveInputEventKind {
  // 0 left, 1 right, 2 any other button.
  struct Clicked {
    int button = 0;
    friend bool operator==(const Clicked&, const Clicked&) = default;
  };
  struct KeyPressed {
    std::string text;
    // In the monitor's order: control, option, shift, command, function.
    std::vector<KeyModifier> modifiers;
    KeyEventContentKind contentKind = KeyEventContentKind::printable;
    bool isRepeat = false;
    friend bool operator==(const KeyPressed&, const KeyPressed&) = default;
  };
  struct Moved {
    friend bool operator==(const Moved&, const Moved&) = default;
  };
  struct Dragged {
    friend bool operator==(const Dragged&, const Dragged&) = default;
  };

  std::variant<Clicked, KeyPressed, Moved, Dragged> value = Moved{};

  friend bool operator==(const LiveInputEventKind&, const LiveInputEventKind&) = default;
};

// One mouse or key event seen during a recording.
struct LiveInputEventSample {
  // Wall-clock seconds since 1970 when the event was handled.
  double timestamp = 0;
  // The pointer when the event was handled, in global screen points (origin bottom left, y up).
  Vec2 location;
  LiveInputEventKind kind;

  friend bool operator==(const LiveInputEventSample&, const LiveInputEventSample&) = default;
};

// Watches mouse and key events while a recording runs and hands each to one handler on the main
// thread. `start` first stops any earlier run; `stop` drops the handler and is harmless when
// nothing runs.
class LiveInputEventMonitoring {
 public:
  using Handler = std::function<void(const LiveInputEventSample&)>;

  virtual ~LiveInputEventMonitoring() = default;
  virtual void start(Handler handler) = 0;
  virtual void stop() = 0;
};

// Watches nothing.
class NoopLiveInputEventMonitor final : public LiveInputEventMonitoring {
 public:
  void start(Handler) override {}
  void stop() override {}
};

}  // namespace zividadaz::app
