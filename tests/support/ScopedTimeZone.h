#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zividadaz::testing {

// Sets the process time zone ($TZ) for one test and back, e.g. "UTC-2" for two hours ahead of
// UTC (POSIX counts the offset westwards).
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* previous = std::getenv("TZ")) previous_ = previous;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace zividadaz::testing
