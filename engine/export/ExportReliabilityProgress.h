#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Hasher.h"

namespace zividadaz {

// What the reliability guard is doing when it reports.
enum class ExportReliabilityPhase { attemptStarted, exporting, validating, retrying, completed };

template <>
struct EnumTable<ExportReliabilityPhase> {
  static constexpr std::array cases{
      EnumCase<ExportReliabilityPhase>{ExportReliabilityPhase::attemptStarted, "attemptStarted"},
      EnumCase<ExportReliabilityPhase>{ExportReliabilityPhase::exporting, "exporting"},
      EnumCase<ExportReliabilityPhase>{ExportReliabilityPhase::validating, "validating"},
      EnumCase<ExportReliabilityPhase>{ExportReliabilityPhase::retrying, "retrying"},
      EnumCase<ExportReliabilityPhase>{ExportReliabilityPhase::completed, "completed"},
  };
};

// One report of a guarded transcode: the phase, the fraction of the whole guarded operation
// (0...1), the 1-based attempt out of `totalAttempts`, and one sentence for the user.
struct ExportReliabilityProgress {
  ExportReliabilityPhase phase = ExportReliabilityPhase::attemptStarted;
  double fractionCompleted = 0;
  int attempt = 1;
  int totalAttempts = 1;
  std::string message;

  // Clamps the fraction into 0...1 (a NaN passes unchanged) and raises both counts to at least 1.
  static ExportReliabilityProgress make(ExportReliabilityPhase phase, double fractionCompleted, int attempt,
                                        int totalAttempts, std::string message) {
    const double fraction = fractionCompleted <= 0 ? 0 : fractionCompleted > 1 ? 1 : fractionCompleted;
    return {phase, fraction, attempt < 1 ? 1 : attempt, totalAttempts < 1 ? 1 : totalAttempts, std::move(message)};
  }

  friend bool operator==(const ExportReliabilityProgress&, const ExportReliabilityProgress&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExportReliabilityProgress> {
  std::size_t operator()(const zividadaz::ExportReliabilityProgress& p) const noexcept {
    return zividadaz::Hasher()
        .add(zividadaz::rawValue(p.phase))
        .add(p.fractionCompleted)
        .add(p.attempt)
        .add(p.totalAttempts)
        .add(std::string_view(p.message))
        .value();
  }
};
