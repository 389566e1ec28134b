#pragma once

#include <unicode/locid.h>

#include <clocale>
#include <string>

namespace zividadaz::testing {

// Switches the C locale for one test and back.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  bool active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

// Sets ICU's default locale (collation, case mapping) for one test and back.
class ScopedIcuLocale {
 public:
  explicit ScopedIcuLocale(const char* name) : previous_(icu::Locale::getDefault()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(name), status);
  }
  ~ScopedIcuLocale() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(previous_, status);
  }
  ScopedIcuLocale(const ScopedIcuLocale&) = delete;
  ScopedIcuLocale& operator=(const ScopedIcuLocale&) = delete;

 private:
  icu::Locale previous_;
};

}  // namespace zividadaz::testing
