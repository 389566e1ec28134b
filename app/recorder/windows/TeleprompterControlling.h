#pragma once

#include <string>

namespace zividadaz::app {

// The speaker-notes panel shown during a countdown and a recording. Main thread.
class TeleprompterControlling {
 public:
  virtual ~TeleprompterControlling() = default;
  // Shows the panel with these notes, creating it on first use.
  virtual void present(const std::string& notes) = 0;
  // Replaces the notes of a panel that exists, without showing it.
  virtual void update(const std::string& notes) = 0;
  virtual void dismiss() = 0;
};

// Shows nothing.
class NoopTeleprompterController final : public TeleprompterControlling {
 public:
  void present(const std::string&) override {}
  void update(const std::string&) override {}
  void dismiss() override {}
};

}  // namespace zividadaz::app
