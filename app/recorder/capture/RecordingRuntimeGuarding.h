#pragma once

#include <array>
#include <functional>

#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {

// What ends or interrupts a running recording from outside.
enum class RecordingRuntimeEvent { displayConfigurationChanged, systemWillSleep, systemDidWake, screenPermissionRevoked };

// Watches for display changes, sleep and wake and a withdrawn screen permission while a
// recording runs, and reports each to one handler on the main thread; it decides nothing.
// `start` first stops any earlier run; `stop` drops the handler and is harmless when nothing
// runs; nothing is delivered after `stop`.
class RecordingRuntimeGuarding {
 public:
  using Handler = std::function<void(RecordingRuntimeEvent)>;

  virtual ~RecordingRuntimeGuarding() = default;
  virtual void start(Handler handler) = 0;
  virtual void stop() = 0;
};

// Reports nothing.
class NoopRecordingRuntimeGuard final : public RecordingRuntimeGuarding {
 public:
  void start(Handler) override {}
  void stop() override {}
};

}  // namespace zividadaz::app

template <>
struct zividadaz::EnumTable<zividadaz::app::RecordingRuntimeEvent> {
  using E = app::RecordingRuntimeEvent;
  static constexpr std::array cases{EnumCase<E>{E::displayConfigurationChanged, "displayConfigurationChanged"},
                                    EnumCase<E>{E::systemWillSleep, "systemWillSleep"},
                                    EnumCase<E>{E::systemDidWake, "systemDidWake"},
                                    EnumCase<E>{E::screenPermissionRevoked, "screenPermissionRevoked"}};
};
